#pragma once

#include "PseudoTerminal.h"

#include <QByteArray>
#include <QString>

// The board's end of a pseudo-terminal, for tests that play the board themselves. The
// program opens the other end, through a symlink, as a real serial device.
class PtyBoard {
public:
    explicit PtyBoard(const QString& linkPath);

    bool isValid() const { return m_terminal.isOpen(); }
    QString linkPath() const { return m_terminal.linkPath(); }
    QString devicePath() const { return m_terminal.devicePath(); }

    bool send(const QByteArray& bytes);
    // Everything the program wrote, waiting up to timeoutMs for at least minBytes.
    QByteArray receive(int minBytes, int timeoutMs);

private:
    PseudoTerminal m_terminal;
};
