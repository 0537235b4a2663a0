#pragma once

#include "WifiNetwork.h"

#include <QList>
#include <QString>

#include <optional>

class QDBusArgument;

// A Wi-Fi interface NetworkManager manages.
struct WirelessDevice {
    QString path;                     // its D-Bus object
    std::optional<qint64> lastScanMs; // when it last scanned, on the boot time clock, if ever
};

// What NetworkManager's objects say about Wi-Fi: its interfaces and the access points they
// see, each BSSID once (at its strongest when two interfaces see it), strongest first.
struct NetworkManagerView {
    QList<WirelessDevice> devices;
    QList<WifiNetwork> networks;
};

// Reads the answer of GetManagedObjects (a{oa{sa{sv}}}), as NetworkManager gives it for
// everything it exports under /org/freedesktop.
NetworkManagerView viewOfManagedObjects(const QDBusArgument& objects);
