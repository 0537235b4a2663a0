#include "FrameFeed.h"

#include "ErrorCause.h"

#include <QDateTime>

FrameFeed::FrameFeed(const QString& device, bool followReturns, QObject* parent)
    : QObject(parent), m_device(device), m_followReturns(followReturns)
{
    connect(&m_port, &QSerialPort::readyRead, this, &FrameFeed::readReceived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &FrameFeed::onPortError);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &FrameFeed::retry);
}

std::optional<QString> FrameFeed::open()
{
    return openBoardPort(m_port, m_device);
}

void FrameFeed::readReceived()
{
    const QList<QByteArray> lines = m_lines.feed(m_port.readAll());
    if (lines.isEmpty())
        return;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    for (const QByteArray& line : lines)
        emit frameLine(line, nowMs);
}

void FrameFeed::onPortError(QSerialPort::SerialPortError error)
{
    if (!meansDeviceLost(error) || !m_port.isOpen())
        return;
    const QString reason = errorCauseOf(m_port.errorString());
    m_port.close();
    m_port.clearError();
    m_lines.reset();
    emit lost(reason);
    if (m_followReturns)
        m_retry.start();
}

void FrameFeed::retry()
{
    if (openBoardPort(m_port, m_device))
        return;
    m_retry.stop();
    emit back();
}
