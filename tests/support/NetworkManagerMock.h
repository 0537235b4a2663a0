#pragma once

#include "DbusMock.h"
#include "WifiNetwork.h"

// python-dbusmock's NetworkManager on a private bus, with the few moves the tests make:
// interfaces and access points that come, change and go.
class NetworkManagerMock : public DbusMock {
public:
    explicit NetworkManagerMock(const QString& busAddress);

    // The new device's object path, or empty.
    QString addWifiDevice(const QString& name);
    QString addEthernetDevice(const QString& name);
    // An access point on a device, as NetworkManager reports it; its object path, or empty.
    QString addAccessPoint(const QString& devicePath, const WifiNetwork& network);
    bool removeAccessPoint(const QString& devicePath, const QString& accessPointPath);
    bool setSignal(const QString& accessPointPath, int percent);
    // The device's LastScan property, absent from the template (NetworkManager 1.12 on).
    bool setLastScan(const QString& devicePath, qint64 bootClockMs);
    // Makes a method answer with that D-Bus error from now on.
    bool refuse(const QString& path, const QString& interface, const QString& method,
                const QString& inSignature, const QString& outSignature, const QString& error);
    // Makes the object manager take that long to answer.
    bool delayObjects(int seconds);

    int readCount(); // of all objects, since the start
    int scanRequestCount(const QString& devicePath);

private:
    QString pathOf(const QDBusMessage& reply) const;
    bool succeeded(const QDBusMessage& reply) const;

    int m_accessPoints = 0;
};

inline constexpr char kNetworkManagerRoot[] = "/org/freedesktop";
