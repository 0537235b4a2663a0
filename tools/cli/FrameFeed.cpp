#include "FrameFeed.h"

#include "ErrorCause.h"

#include <utility>

namespace {
// A full read buffer stops the port listening to its device until it is read: one byte,
// and the bytes that follow wait in the device.
inline constexpr qint64 kGatheringBuffer = 1;
inline constexpr qint64 kUnlimitedBuffer = 0;
// More than the line brings in a gathering (768 bytes at 38400 bit/s): the device may soon
// hold all it can, so it is read as bytes come until it brings less.
inline constexpr qint64 kFloodBytes = 1024;
} // namespace

FrameFeed::FrameFeed(const QString& device, bool followReturns, Reading reading, Clock clock,
                     QObject* parent)
    : QObject(parent), m_device(device), m_followReturns(followReturns), m_reading(reading),
      m_clock(std::move(clock))
{
    connect(&m_port, &QSerialPort::readyRead, this, &FrameFeed::onReadyRead);
    // Queued, so that the port is closed after it has finished the read that failed.
    connect(&m_port, &QSerialPort::errorOccurred, this, &FrameFeed::onPortError,
            Qt::QueuedConnection);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &FrameFeed::retry);
    m_gather.setInterval(kGatherMs);
    connect(&m_gather, &QTimer::timeout, this, &FrameFeed::takeGathered);
}

std::optional<QString> FrameFeed::open()
{
    const auto refusal = openBoardPort(m_port, m_device);
    if (!refusal)
        opened();
    return refusal;
}

void FrameFeed::opened()
{
    if (m_reading != Reading::Gathered)
        return;
    m_taking = false;
    m_port.setReadBufferSize(kGatheringBuffer);
    m_gather.start();
}

void FrameFeed::onReadyRead()
{
    // Reading the byte a gathering port holds would set it listening again.
    if (m_reading == Reading::Gathered && !m_taking)
        return;
    const bool flooded = m_port.bytesAvailable() >= kFloodBytes;
    readReceived();
    if (m_taking && !flooded) {
        m_taking = false;
        m_port.setReadBufferSize(kGatheringBuffer);
    }
}

void FrameFeed::takeGathered()
{
    // Unlimited, the port reads all the device holds in one go, or the next bytes that come.
    m_taking = true;
    m_port.setReadBufferSize(kUnlimitedBuffer);
    readReceived();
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
    m_gather.stop();
    emit lost(reason);
    if (m_followReturns)
        m_retry.start();
}

void FrameFeed::retry()
{
    if (openBoardPort(m_port, m_device))
        return; // still away, busy or not yet allowed
    m_retry.stop();
    opened();
    emit back();
}
