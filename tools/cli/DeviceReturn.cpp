/*
 * Tries to open a port on a repeating timer until it opens, then stops the timer and emits
 * returned().
 */
#include "DeviceReturn.h"

#include "BoardPort.h"

#include <utility>

namespace {

inline constexpr int kRetryIntervalMs = 1000;

} // namespace

DeviceReturn::DeviceReturn(QSerialPort& port, QString device, QObject* parent)
    : QObject(parent), m_port(port), m_device(std::move(device))
{
    m_retry.setInterval(kRetryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &DeviceReturn::tryOpen);
}

void DeviceReturn::waitForIt()
{
    // The first try comes one interval after this call.
    m_retry.start();
}

void DeviceReturn::tryOpen()
{
    // A value here is the refusal, so the timer keeps running.
    if (openBoardPort(m_port, m_device))
        return; // still away
    m_retry.stop();
    emit returned();
}
