#pragma once

#include <QObject>

class RecordingOutput;

// Turns frame lines into recording rows, one row each, until a row cannot be written or the
// frame limit is reached; after that it writes nothing more.
class FrameRecorder : public QObject {
    Q_OBJECT
public:
    explicit FrameRecorder(RecordingOutput& output, QObject* parent = nullptr);

    // No more rows after this many; 0 for no limit.
    void setFrameLimit(qint64 limit) { m_frameLimit = limit; }
    qint64 frameCount() const { return m_frameCount; }
    // Failed or at the limit.
    bool hasStopped() const { return m_stopped; }

    // A frame line that ended at timeMs (milliseconds since 1970 UTC).
    void record(const QByteArray& line, qint64 timeMs);

signals:
    void framesWritten(qint64 frameCount);
    void limitReached();
    // No row can be written any more; the message is a whole French sentence.
    void writeFailed(const QString& message);

private:
    RecordingOutput& m_output;
    qint64 m_frameCount = 0;
    qint64 m_frameLimit = 0;
    bool m_stopped = false;
};
