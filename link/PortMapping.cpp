/*
 * Turns port numbers into names and device paths; only isPortNumber() checks the range, so callers
 * do that first.
 */
#include "PortMapping.h"

namespace ports {

bool isPortNumber(int number)
{
    return number >= kFirstPort && number <= kLastPort;
}

QString portName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

QString defaultDevicePath(int number)
{
#ifdef Q_OS_WIN
    return portName(number);
#else
    return QStringLiteral("/dev/ttyUSB%1").arg(number - 1);
#endif
}

QString devicePath(int number, const QMap<int, QString>& overrides)
{
    const QString mapped = overrides.value(number);
    // A number without an entry and an entry with an empty path both get the default.
    return mapped.isEmpty() ? defaultDevicePath(number) : mapped;
}

} // namespace ports
