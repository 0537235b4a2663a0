#include "SerialLink.h"

#include "BoardLine.h"
#include "ErrorCause.h"
#include "LinkMessages.h"
#include "PortMapping.h"

#include <QDateTime>
#include <QSerialPortInfo>

namespace {

inline constexpr int kRetryIntervalMs = 1000;

QStringList serialDevicesPresent()
{
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    return devices;
}

bool meansDeviceLost(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
           error == QSerialPort::WriteError;
}

} // namespace

SerialLink::SerialLink(QObject* parent) : QObject(parent)
{
    board_line::configure(m_port);
    // The read buffer stays unlimited: a capped one drops what the board sent.

    m_retry.setObjectName(QStringLiteral("reconnect"));
    m_retry.setInterval(kRetryIntervalMs);
    connect(&m_retry, &QTimer::timeout, this, &SerialLink::retryOpen);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLink::onReadyRead);
    // Queued, so that the port is closed after it has finished the read that failed.
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::onPortError,
            Qt::QueuedConnection);
}

void SerialLink::setPortNumber(int number)
{
    if (ports::isPortNumber(number))
        m_portNumber = number;
}

void SerialLink::setDeviceOverrides(const QMap<int, QString>& overrides)
{
    m_overrides = overrides;
}

QString SerialLink::portName() const
{
    return ports::portName(m_portNumber);
}

QString SerialLink::devicePath() const
{
    return ports::devicePath(m_portNumber, m_overrides);
}

bool SerialLink::open(Report report)
{
    if (m_port.isOpen())
        return true;
    m_port.setPortName(board_line::deviceItself(devicePath()));
    if (m_port.open(QIODevice::ReadWrite)) {
        // A real line drops what arrives while nobody listens; a pseudo-terminal keeps it.
        m_port.clear(QSerialPort::Input);
        m_retry.stop();
        return true;
    }
    if (report == Report::User)
        reportOpenFailure();
    m_port.clearError();
    return false;
}

void SerialLink::reportOpenFailure()
{
    link_messages::PortFailure failure;
    failure.kind = link_messages::classifyOpenFailure(m_port.error(),
                                                      board_line::deviceAccessible(devicePath()));
    failure.portName = portName();
    failure.devicePath = devicePath();
    failure.systemReason = errorCauseOf(m_port.errorString());
    if (failure.kind == link_messages::OpenFailure::NoSuchDevice)
        failure.devicesPresent = serialDevicesPresent();
    emit problem(link_messages::openFailureMessage(failure));
}

void SerialLink::close()
{
    m_waiting.clear(); // closing drops what was not read
    m_frameLines.reset();
    m_port.close();
}

bool SerialLink::write(const QByteArray& bytes)
{
    if (!m_port.isOpen() || m_port.write(bytes) != bytes.size())
        return false;
    m_port.flush(); // hand the bytes to the system now: the exchanges' pauses run no events
    return true;
}

void SerialLink::onReadyRead()
{
    const QByteArray bytes = m_port.readAll();
    if (bytes.isEmpty())
        return;
    m_waiting.append(bytes, now());
    emit bytesReceived(bytes.size());
    const QList<QByteArray> lines = m_frameLines.feed(bytes);
    if (!lines.isEmpty()) {
        const qint64 arrivedAt = QDateTime::currentMSecsSinceEpoch();
        for (const QByteArray& line : lines)
            emit frameLineReceived(line, arrivedAt);
    }
    emit received();
}

void SerialLink::drainPort()
{
    if (m_port.isOpen())
        onReadyRead();
}

QByteArray SerialLink::take(qsizetype count)
{
    return m_waiting.take(count);
}

void SerialLink::setWantConnected(bool want)
{
    m_wantConnected = want;
    if (!want)
        m_retry.stop();
}

void SerialLink::onPortError(QSerialPort::SerialPortError error)
{
    // Several errors may report one loss; the first closes the port, the others find it
    // closed. One left over from an earlier opening no longer matches the port's error.
    if (!meansDeviceLost(error) || !m_port.isOpen() || m_port.error() != error)
        return;
    // What arrived before the loss is still due to the tick that it armed.
    onReadyRead();
    m_frameLines.reset();
    m_port.close();
    m_port.clearError();
    emit problem(link_messages::linkLostMessage(portName(), devicePath(), m_wantConnected));
    if (m_wantConnected)
        m_retry.start();
}

void SerialLink::retryOpen()
{
    open(Report::Silent);
}
