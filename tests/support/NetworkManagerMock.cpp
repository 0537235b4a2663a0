/*
 * Translates short test moves into method calls on the mock NetworkManager, through the call and
 * callsOf of its base class. Adding something yields an object path, which later moves take to
 * name the device or access point. Replies to the moves pass through one check that logs a D-Bus
 * error as a warning, so a failed move shows up as an empty path or false.
 */
#include "NetworkManagerMock.h"

#include <QDBusVariant>

namespace {

const QString kRoot = QLatin1String(kNetworkManagerRoot);
const QString kWirelessInterface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString kAccessPointInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString kObjectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");

inline constexpr int kDeviceActivated = 100;
inline constexpr uint kInfrastructureMode = 2;
inline constexpr uint kBitrateKbps = 54000;
inline constexpr uint kOpenNetwork = 0;

QVariant variant(const QVariant& value)
{
    // A property's value travels as a D-Bus variant, so it is wrapped once more; otherwise the
    // plain type would go on the wire in its place.
    return QVariant::fromValue(QDBusVariant(value));
}

} // namespace

NetworkManagerMock::NetworkManagerMock(const QString& busAddress)
    : DbusMock(busAddress, QStringLiteral("networkmanager"),
               QStringLiteral("org.freedesktop.NetworkManager"))
{
}

QString NetworkManagerMock::addWifiDevice(const QString& name)
{
    return pathOf(call(kRoot, QStringLiteral("AddWiFiDevice"), {name, name, kDeviceActivated}));
}

QString NetworkManagerMock::addEthernetDevice(const QString& name)
{
    return pathOf(call(kRoot, QStringLiteral("AddEthernetDevice"), {name, name, kDeviceActivated}));
}

QString NetworkManagerMock::addAccessPoint(const QString& devicePath, const WifiNetwork& network)
{
    // Numbers run across all devices, ap1, ap2 and so on, and are not reused after a removal or a
    // failed call.
    const QString name = QStringLiteral("ap%1").arg(++m_accessPoints);
    // The casts choose the D-Bus types: uint goes out as an unsigned 32-bit integer and uchar as a
    // byte, where a plain int would be sent as a signed one.
    return pathOf(call(kRoot, QStringLiteral("AddAccessPoint"),
                       {devicePath, name, network.ssid, network.bssid, kInfrastructureMode,
                        uint(network.frequencyMhz), kBitrateKbps,
                        QVariant::fromValue(uchar(network.signalPercent)), kOpenNetwork}));
}

bool NetworkManagerMock::removeAccessPoint(const QString& devicePath,
                                           const QString& accessPointPath)
{
    return succeeded(
        call(kRoot, QStringLiteral("RemoveAccessPoint"), {devicePath, accessPointPath}));
}

bool NetworkManagerMock::setSignal(const QString& accessPointPath, int percent)
{
    return succeeded(call(kRoot, QStringLiteral("SetProperty"),
                          {accessPointPath, kAccessPointInterface, QStringLiteral("Strength"),
                           variant(QVariant::fromValue(uchar(percent)))}));
}

bool NetworkManagerMock::setLastScan(const QString& devicePath, qint64 bootClockMs)
{
    return succeeded(call(devicePath, QStringLiteral("AddProperty"),
                          {kWirelessInterface, QStringLiteral("LastScan"),
                           variant(QVariant::fromValue(qlonglong(bootClockMs)))}));
}

bool NetworkManagerMock::refuse(const QString& path, const QString& interface,
                                const QString& method, const QString& inSignature,
                                const QString& outSignature, const QString& error)
{
    // The mock runs this text as the method's Python body, so a call raises the exception and the
    // caller gets its name as the D-Bus error name.
    const QString code =
        QStringLiteral("raise dbus.exceptions.DBusException('refused by the test', name='%1')")
            .arg(error);
    return succeeded(call(path, QStringLiteral("AddMethod"),
                          {interface, method, inSignature, outSignature, code}));
}

bool NetworkManagerMock::delayObjects(int seconds)
{
    // With 3 seconds the body is time.sleep(3) followed by ret = {}, so the late answer is also an
    // empty map: it lists no objects.
    const QString code = QStringLiteral("time.sleep(%1)\n"
                                        "ret = {}")
                             .arg(seconds);
    return succeeded(call(kRoot, QStringLiteral("AddMethod"),
                          {kObjectManagerInterface, QStringLiteral("GetManagedObjects"), QString(),
                           QStringLiteral("a{oa{sa{sv}}}"), code}));
}

int NetworkManagerMock::readCount()
{
    // A log that cannot be read counts as 0, because callsOf then returns an empty list.
    return int(callsOf(kRoot, QStringLiteral("GetManagedObjects")).size());
}

int NetworkManagerMock::scanRequestCount(const QString& devicePath)
{
    return int(callsOf(devicePath, QStringLiteral("RequestScan")).size());
}

QString NetworkManagerMock::pathOf(const QDBusMessage& reply) const
{
    return succeeded(reply) ? reply.arguments().value(0).toString() : QString();
}

bool NetworkManagerMock::succeeded(const QDBusMessage& reply) const
{
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning("mock NetworkManager: %s", qPrintable(reply.errorMessage()));
    return reply.type() == QDBusMessage::ReplyMessage;
}
