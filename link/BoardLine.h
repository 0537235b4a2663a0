#pragma once

#include <QSerialPort>
#include <QString>

// The serial line to the board, as every program of ours opens it.
namespace board_line {

// 38400 bit/s, 8 data bits, no parity, one stop bit, no flow control.
void configure(QSerialPort& port);

// The device itself rather than a symlink to it: programs that hold a port lock it under
// the device's own name, and the lock must be seen whichever name the user gave.
QString deviceItself(const QString& path);

// Whether our account may read and write the device file: a device we may use, yet cannot
// open, is held by another program (the system reports both the same way).
bool deviceAccessible(const QString& path);

} // namespace board_line
