#pragma once

#include <QMap>
#include <QString>

// The port list offers "COM1" to "COM7"; this maps those numbers to the system's devices.
namespace ports {

inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 7;

bool isPortNumber(int number);

// "COM3" for port 3.
QString portName(int number);

// The device a port opens when param.ini maps none: /dev/ttyUSB(n-1) on Linux, where
// USB adapters appear in plug order, and COMn itself on Windows.
QString defaultDevicePath(int number);

// The mapped device when `overrides` (from the [ports] section) has one, else the default.
QString devicePath(int number, const QMap<int, QString>& overrides);

} // namespace ports
