#pragma once

#include "FrameLineSplitter.h"

#include <QObject>
#include <QSerialPort>

#include <functional>

class RecordingOutput;

// Turns what an open port receives into recording rows: each complete frame line becomes
// one row, stamped with the moment its line ended. A port whose device goes away is closed;
// opened again, it is read again.
class FrameRecorder : public QObject {
    Q_OBJECT
public:
    // The clock gives milliseconds since 1970 UTC.
    FrameRecorder(QSerialPort& port, RecordingOutput& output, std::function<qint64()> clock,
                  QObject* parent = nullptr);

    // No more rows after this many; 0 for no limit.
    void setFrameLimit(qint64 limit) { m_frameLimit = limit; }
    qint64 frameCount() const { return m_frameCount; }

signals:
    void framesWritten(qint64 frameCount);
    void limitReached();
    // The device went away; the reason is the system's, for the user.
    void deviceLost(const QString& reason);
    // No row can be written any more; the message is a whole French sentence.
    void writeFailed(const QString& message);

private:
    void readReceived();
    void onPortError(QSerialPort::SerialPortError error);

    QSerialPort& m_port;
    RecordingOutput& m_output;
    std::function<qint64()> m_clock;
    FrameLineSplitter m_lines;
    qint64 m_frameCount = 0;
    qint64 m_frameLimit = 0;
    bool m_stopped = false; // failed or at the limit: nothing more is written
};
