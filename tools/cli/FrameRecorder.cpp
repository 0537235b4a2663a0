#include "FrameRecorder.h"

#include "BoardPort.h"
#include "ErrorCause.h"
#include "RecordingOutput.h"

#include <utility>

FrameRecorder::FrameRecorder(QSerialPort& port, RecordingOutput& output,
                             std::function<qint64()> clock, QObject* parent)
    : QObject(parent), m_port(port), m_output(output), m_clock(std::move(clock))
{
    connect(&m_port, &QSerialPort::readyRead, this, &FrameRecorder::readReceived);
    // Queued, so that the port is closed after it has finished the read that failed.
    connect(&m_port, &QSerialPort::errorOccurred, this, &FrameRecorder::onPortError,
            Qt::QueuedConnection);
}

void FrameRecorder::readReceived()
{
    const QList<QByteArray> lines = m_lines.feed(m_port.readAll());
    if (m_stopped || lines.isEmpty())
        return;
    const qint64 nowMs = m_clock();
    for (const QByteArray& line : lines) {
        if (const auto failure = m_output.write(sweepFromFrameLine(line, nowMs))) {
            m_stopped = true;
            emit writeFailed(*failure);
            return;
        }
        emit framesWritten(++m_frameCount);
        if (m_frameCount == m_frameLimit) {
            m_stopped = true;
            emit limitReached();
            return;
        }
    }
}

void FrameRecorder::onPortError(QSerialPort::SerialPortError error)
{
    // Several errors may tell one loss: the first closes the port, the others find it closed.
    // One left over from an earlier opening no longer matches the port's error.
    if (!meansDeviceLost(error) || !m_port.isOpen() || m_port.error() != error)
        return;
    readReceived(); // what came before the loss
    const QString reason = errorCauseOf(m_port.errorString());
    m_lines.reset(); // a frame cut by the loss is no frame
    m_port.close();
    m_port.clearError();
    if (!m_stopped)
        emit deviceLost(reason);
}
