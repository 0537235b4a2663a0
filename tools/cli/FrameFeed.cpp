#include "FrameFeed.h"

#include "ErrorCause.h"

#include <utility>

FrameFeed::FrameFeed(const QString& device, bool followReturns, Clock clock, QObject* parent)
    : QObject(parent), m_device(device), m_followReturns(followReturns), m_clock(std::move(clock))
{
    connect(&m_port, &QSerialPort::readyRead, this, &FrameFeed::readReceived);
    // Queued, so that the port is closed after it has finished the read that failed.
    connect(&m_port, &QSerialPort::errorOccurred, this, &FrameFeed::onPortError,
            Qt::QueuedConnection);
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
    const qint64 nowMs = m_clock();
    for (const QByteArray& line : lines)
        emit frameLine(line, nowMs);
}

void FrameFeed::onPortError(QSerialPort::SerialPortError error)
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
    emit lost(reason);
    if (m_followReturns)
        m_retry.start();
}

void FrameFeed::retry()
{
    if (openBoardPort(m_port, m_device))
        return; // still away, busy or not yet allowed
    m_retry.stop();
    emit back();
}
