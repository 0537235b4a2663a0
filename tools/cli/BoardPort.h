#pragma once

#include "LinkMessages.h"

#include <QSerialPort>
#include <QString>

#include <optional>

// Why a device would not open, in the link's own terms, with the system's words.
struct OpenRefusal {
    link_messages::OpenFailure kind = link_messages::OpenFailure::Other;
    QString systemReason;
};

// Opens a device the way the program does (38400 bit/s, 8N1, no flow control), but only
// to listen: the companion never writes to the board. A symlink is opened under the
// device's own name, which is the name other programs lock it under.
std::optional<OpenRefusal> openBoardPort(QSerialPort& port, const QString& device);

// Whether an error of an open port means the device went away (unplugged, hung up).
bool meansDeviceLost(QSerialPort::SerialPortError error);

// One line for people: what stands in the way and what to do about it.
QString openRefusalText(const OpenRefusal& refusal);
