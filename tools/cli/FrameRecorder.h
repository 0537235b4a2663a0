#pragma once

#include "FrameLineSplitter.h"
#include "RecordingWriter.h"

#include <QObject>
#include <QSerialPort>

// Turns what an open port receives into recording rows: each complete frame line becomes
// one row, stamped with the moment its line ended.
class FrameRecorder : public QObject {
    Q_OBJECT
public:
    FrameRecorder(QSerialPort& port, QIODevice& output, QObject* parent = nullptr);

    // No more rows after this many; 0 for no limit.
    void setFrameLimit(qint64 limit) { m_frameLimit = limit; }
    qint64 frameCount() const { return m_frameCount; }

signals:
    void framesWritten(qint64 frameCount);
    void limitReached();
    // The recording cannot go on; the reason is the system's, for the user.
    void deviceLost(const QString& reason);
    void writeFailed(const QString& reason);

private:
    void readReceived();
    void onPortError(QSerialPort::SerialPortError error);

    QSerialPort& m_port;
    RecordingWriter m_writer;
    FrameLineSplitter m_lines;
    qint64 m_frameCount = 0;
    qint64 m_frameLimit = 0;
    bool m_stopped = false; // failed or at the limit: nothing more is written
};
