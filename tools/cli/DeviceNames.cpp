/*
 * Lists the names of serial devices and reduces them to one per device. A device can be listed
 * both by its own file and by links to it, so the reduction resolves each name and compares where
 * it leads.
 */
#include "DeviceNames.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

// udev's names for serial devices by their maker, model and serial number.
const QString kStableNameFolder = QStringLiteral("/dev/serial/by-id");

} // namespace

QString deviceBehind(const QString& name)
{
    // canonicalFilePath() is empty for a path that does not exist, so such a name stands for
    // itself.
    const QString device = QFileInfo(name).canonicalFilePath();
    return device.isEmpty() ? name : device;
}

QStringList listedSerialDevices()
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.systemLocation();
    const QDir stable(kStableNameFolder);
    // System lets in links to device files, which Files alone would leave out.
    for (const QString& entry : stable.entryList(QDir::System | QDir::Files, QDir::Name))
        names << stable.filePath(entry);
    return names;
}

QStringList oneNamePerDevice(const QStringList& names,
                             const std::function<QString(const QString&)>& deviceOf)
{
    QStringList devices; // one per kept name, at the same index
    QStringList kept;
    for (const QString& name : names) {
        const QString device = deviceOf(name);
        const qsizetype seen = devices.indexOf(device);
        if (seen < 0) {
            devices << device;
            kept << name;
        } else if (kept.at(seen) == device && name != device) {
            // After /dev/ttyUSB0, a link to it takes its place; a second link finds the first one
            // there and is dropped.
            kept[seen] = name;
        }
    }
    return kept;
}
