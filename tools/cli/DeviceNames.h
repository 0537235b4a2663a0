#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where a name leads: the device file itself for a symlink, the name for anything else.
QString deviceBehind(const QString& name);

// Every serial device the system lists, then the stable names under /dev/serial/by-id/,
// which survive replugging and are what users want in param.ini.
QStringList listedSerialDevices();

// One name per device, in the order first seen: names that lead to the same device count
// once, under the first name that is not the device itself (a stable name) when any is.
QStringList oneNamePerDevice(const QStringList& names,
                             const std::function<QString(const QString&)>& deviceOf = deviceBehind);
