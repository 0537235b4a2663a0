#pragma once

#include <QByteArray>

// What the last receive tick read from the board, one character per received byte.
// The configuration exchanges look for the board's tokens at its very start.
class ReceiveBuffer {
public:
    const QByteArray& text() const { return m_text; }
    void set(const QByteArray& text) { m_text = text; }
    void clear() { m_text.clear(); }
    bool startsWith(const QByteArray& token) const { return m_text.startsWith(token); }

private:
    QByteArray m_text;
};
