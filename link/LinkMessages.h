#pragma once

#include <QSerialPort>
#include <QString>
#include <QStringList>

// The French messages the board link shows when the port or the raw log fails. Each one
// names what failed and, when the cause is known, what the user can do about it.
namespace link_messages {

enum class OpenFailure { NoSuchDevice, PermissionDenied, Busy, Other };

// Qt reports both a refused permission and a device held by another program as a
// permission error; whether we could use the device file at all tells them apart.
OpenFailure classifyOpenFailure(QSerialPort::SerialPortError error, bool deviceAccessible);

struct PortFailure {
    OpenFailure kind = OpenFailure::Other;
    QString portName;           // "COM3"
    QString devicePath;         // "/dev/ttyUSB2"
    QString systemReason;       // the system's own words, for the cases we cannot explain
    QStringList devicesPresent; // serial devices found, for the mapping hint
};

QString openFailureMessage(const PortFailure& failure);

// The device went away while open; `reconnecting` tells whether it will be opened again
// by itself when it comes back.
QString linkLostMessage(const QString& portName, const QString& devicePath, bool reconnecting);

QString logOpenFailureMessage(const QString& logPath, const QString& systemReason);
QString logWriteFailureMessage(const QString& logPath, const QString& systemReason);

} // namespace link_messages
