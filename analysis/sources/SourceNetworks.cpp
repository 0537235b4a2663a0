/*
 * Picks out of a list of Wi-Fi networks those on a source's channel and builds the source's title
 * from their names.
 */
#include "SourceNetworks.h"

#include "NetworksInReach.h"

#include <algorithm>

QStringList networkNamesOf(const Source& source, const QList<WifiNetwork>& networks)
{
    if (source.kind != SourceKind::Wifi)
        return {};
    QList<WifiNetwork> onChannel = networksInReach(networks);
    onChannel.removeIf(
        [&source](const WifiNetwork& network) { return network.channel != source.planChannel; });
    // Sorted before the names are gathered, as a name takes the rank of its first network. Equal
    // signals keep their order.
    std::stable_sort(onChannel.begin(), onChannel.end(),
                     [](const WifiNetwork& a, const WifiNetwork& b) {
                         return a.signalPercent > b.signalPercent;
                     });
    QStringList names;
    for (const WifiNetwork& network : onChannel) {
        const QString name = network.ssid.isEmpty() ? QStringLiteral("réseau masqué")
                                                    : QStringLiteral("« %1 »").arg(network.ssid);
        // Two networks of one name at 80 and 40 percent give one entry, ranked at 80; hidden ones
        // share one entry too.
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

QString sourceTitle(const Source& source, const QList<WifiNetwork>& networks)
{
    const QStringList names = networkNamesOf(source, networks);
    if (names.isEmpty())
        return source.kindText();
    return QStringLiteral("%1 : %2").arg(source.kindText(), names.join(QStringLiteral(", ")));
}
