/*
 * Decodes the whole object tree into a map by path, then follows each Wi-Fi interface to the
 * access points it lists. Access points are merged by BSSID in a hash and sorted at the end, as
 * the hash has no order of its own.
 */
#include "NetworkManagerView.h"

#include "WifiChannel.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QHash>
#include <QMap>
#include <QVariantMap>

#include <algorithm>

namespace {

const QString kWirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kAccessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");

using Interfaces = QMap<QString, QVariantMap>; // their properties by interface name

// The argument is read as a stream, front to back: each entry has to be opened, read as path then
// interfaces, and closed before the next.
QHash<QString, Interfaces> objectsByPath(const QDBusArgument& objects)
{
    QHash<QString, Interfaces> byPath;
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        Interfaces interfaces;
        objects.beginMapEntry();
        objects >> path >> interfaces;
        objects.endMapEntry();
        byPath.insert(path.path(), interfaces);
    }
    objects.endMap();
    return byPath;
}

// A property that is missing reads as an empty text or 0, so an incomplete access point still
// gives an entry.
WifiNetwork networkOf(const QVariantMap& accessPoint)
{
    WifiNetwork network;
    // An SSID is bytes; nearly every network names itself in UTF-8.
    network.ssid = QString::fromUtf8(accessPoint.value(QStringLiteral("Ssid")).toByteArray());
    network.bssid = accessPoint.value(QStringLiteral("HwAddress")).toString();
    network.frequencyMhz = accessPoint.value(QStringLiteral("Frequency")).toInt();
    network.channel = wifiChannelOf(network.frequencyMhz);
    network.signalPercent =
        std::clamp(accessPoint.value(QStringLiteral("Strength")).toInt(), 0, 100);
    return network;
}

std::optional<qint64> lastScanOf(const QVariantMap& device)
{
    const QVariant lastScan = device.value(QStringLiteral("LastScan"));
    // Absent before NetworkManager 1.12; -1 until the first scan.
    if (!lastScan.isValid() || lastScan.toLongLong() < 0)
        return std::nullopt;
    return lastScan.toLongLong();
}

// Equal signals fall back on name, then BSSID. Without this, networks at 60 % could swap places
// between readings and make an unchanged list look changed.
bool strongestFirst(const WifiNetwork& a, const WifiNetwork& b)
{
    if (a.signalPercent != b.signalPercent)
        return a.signalPercent > b.signalPercent;
    if (a.ssid != b.ssid)
        return a.ssid < b.ssid;
    return a.bssid < b.bssid;
}

} // namespace

NetworkManagerView viewOfManagedObjects(const QDBusArgument& objects)
{
    // Everything is decoded first because an interface may come in the answer before the access
    // points it refers to.
    const QHash<QString, Interfaces> byPath = objectsByPath(objects);
    NetworkManagerView view;
    QHash<QString, WifiNetwork> byBssid;
    for (auto object = byPath.cbegin(); object != byPath.cend(); ++object) {
        const auto wireless = object->find(kWirelessInterface);
        if (wireless == object->cend())
            continue;
        // Listed even when it sees no access point, so that it can still be asked to scan.
        view.devices.append({object.key(), lastScanOf(*wireless)});
        // The list of paths sits undecoded inside its variant; qdbus_cast unpacks it.
        const auto accessPoints =
            qdbus_cast<QList<QDBusObjectPath>>(wireless->value(QStringLiteral("AccessPoints")));
        for (const QDBusObjectPath& path : accessPoints) {
            // An unknown path gives an empty map at each step, which the next test catches.
            const QVariantMap properties = byPath.value(path.path()).value(kAccessPointInterface);
            if (properties.isEmpty())
                continue; // gone between two signals: the next reading tells
            const WifiNetwork network = networkOf(properties);
            const auto seen = byBssid.constFind(network.bssid);
            // The stronger sighting wins: 40 then 70 for one BSSID keeps 70, and on a tie the
            // first one stays.
            if (seen == byBssid.cend() || seen->signalPercent < network.signalPercent)
                byBssid.insert(network.bssid, network);
        }
    }
    view.networks = byBssid.values();
    std::sort(view.networks.begin(), view.networks.end(), strongestFirst);
    return view;
}
