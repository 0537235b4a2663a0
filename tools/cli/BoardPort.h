#pragma once

#include <QSerialPort>
#include <QString>

#include <optional>

// Opens a device the way the program does (38400 bit/s, 8N1, no flow control), but only
// to listen: the companion never writes to the board. A symlink is opened under the
// device's own name, which is the name other programs lock it under. Returns why it would
// not open, as one line for people: what stands in the way and what to do about it.
std::optional<QString> openBoardPort(QSerialPort& port, const QString& device);

// Whether an error of an open port means the device went away (unplugged, hung up).
bool meansDeviceLost(QSerialPort::SerialPortError error);
