/*
 * Applies the board's line settings to a port and answers questions about its device path. Outside
 * Windows the answers come from the file system; on Windows the path is returned unchanged.
 */
#include "BoardLine.h"

#include <QFileInfo>

namespace board_line {

namespace {

inline constexpr qint32 kBaudRate = 38400;

} // namespace

void configure(QSerialPort& port)
{
    port.setBaudRate(kBaudRate);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

QString deviceItself(const QString& path)
{
#ifdef Q_OS_WIN
    return path;
#else
    const QString device = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when the file does not exist; the given path is then kept.
    return device.isEmpty() ? path : device;
#endif
}

bool deviceAccessible(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path)
    return true; // Windows reports a port held by another program as access denied
#else
    const QFileInfo info(path);
    return info.isReadable() && info.isWritable();
#endif
}

} // namespace board_line
