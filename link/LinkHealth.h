#pragma once

#include <QByteArray>
#include <QObject>

#include <optional>

// How the link is doing, counted where the bytes pass: bytes received, complete frame lines
// seen in the stream (read by a tick or not), frames handed to the frame reader, frame lines
// that came through damaged, and when the last complete frame line arrived. Nothing here
// changes what the window shows.
class LinkHealth : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    qint64 bytesReceived() const { return m_bytesReceived; }
    qint64 frameLines() const { return m_frameLines; }
    qint64 framesShown() const { return m_framesShown; }
    qint64 damagedFrames() const { return m_damagedFrames; }
    // Milliseconds since 1970 UTC; none before the first frame line.
    std::optional<qint64> lastFrameAt() const { return m_lastFrameAt; }

    void countBytes(qsizetype count);
    void countFrameLine(const QByteArray& line, qint64 arrivedAt);
    void countFrameShown();

private:
    qint64 m_bytesReceived = 0;
    qint64 m_frameLines = 0;
    qint64 m_framesShown = 0;
    qint64 m_damagedFrames = 0;
    std::optional<qint64> m_lastFrameAt;
};
