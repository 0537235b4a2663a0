#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// The program talks to the desktop over D-Bus; these tests keep it off the buses of whoever
// runs them. An address where no bus listens also keeps the D-Bus library from starting a
// session bus of its own: it would fork a process that an address-sanitised build leaves
// spinning forever.
namespace no_buses {

inline QByteArray nowhere(const char* name)
{
    static const QTemporaryDir folder;
    return QByteArray("unix:path=") + QFile::encodeName(folder.filePath(QString::fromLatin1(name)));
}

} // namespace no_buses

// No Wi-Fi service to ask: the networks around are none, whatever runs on the machine.
inline void withoutSystemBus()
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", no_buses::nowhere("no-system-bus"));
}

// No notification service: nothing shows on the desktop of whoever runs the tests.
inline void withoutSessionBus()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", no_buses::nowhere("no-session-bus"));
}
