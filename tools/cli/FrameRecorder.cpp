#include "FrameRecorder.h"

#include "BoardPort.h"
#include "ErrorCause.h"

#include <QDateTime>

FrameRecorder::FrameRecorder(QSerialPort& port, QIODevice& output, QObject* parent)
    : QObject(parent), m_port(port), m_writer(output)
{
    connect(&m_port, &QSerialPort::readyRead, this, &FrameRecorder::readReceived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &FrameRecorder::onPortError);
}

void FrameRecorder::readReceived()
{
    const QList<QByteArray> lines = m_lines.feed(m_port.readAll());
    if (m_stopped || lines.isEmpty())
        return;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    for (const QByteArray& line : lines) {
        if (const auto failure = m_writer.write(sweepFromFrameLine(line, nowMs))) {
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
    if (m_stopped || !meansDeviceLost(error))
        return;
    m_stopped = true;
    emit deviceLost(errorCauseOf(m_port.errorString()));
}
