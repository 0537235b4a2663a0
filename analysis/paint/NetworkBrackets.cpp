/*
 * Turns a list of Wi-Fi networks into labelled brackets, each in a lane where it meets no other.
 * channelsOf() groups the networks by centre channel, strongest first, and networkBrackets() hands
 * out lanes in that order, so the stronger channels choose first. laneCount() reads the result
 * back to tell how many lanes need room.
 */
#include "NetworkBrackets.h"

#include "NetworksInReach.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

struct Channel {
    int centre = 0;
    QStringList names;
};

// The networks in reach by the board channel at their centre, each channel's names strongest
// first, the channels themselves strongest first.
std::vector<Channel> channelsOf(const QList<WifiNetwork>& networks, const QLocale& locale)
{
    QList<WifiNetwork> strongestFirst = networksInReach(networks);
    // Equal signals keep the order networksInReach() gave. This one sort orders both levels: a
    // channel is appended at its strongest network, and its names follow as they come.
    std::stable_sort(strongestFirst.begin(), strongestFirst.end(),
                     [](const WifiNetwork& a, const WifiNetwork& b) {
                         return a.signalPercent > b.signalPercent;
                     });
    std::vector<Channel> channels;
    for (const WifiNetwork& network : strongestFirst) {
        const int centre = boardChannelOf(network);
        auto channel = std::find_if(channels.begin(), channels.end(),
                                    [centre](const Channel& c) { return c.centre == centre; });
        if (channel == channels.end())
            channel = channels.insert(channels.end(), {centre, {}});
        const QString name =
            network.ssid.isEmpty() ? QStringLiteral("réseau masqué") : network.ssid;
        // Both arguments go into one arg() call, so a network name that itself holds %2 is not
        // filled in again.
        channel->names.append(
            QStringLiteral("%1 %2 %").arg(name, locale.toString(network.signalPercent)));
    }
    return channels;
}

// Two brackets a whole block apart or more only touch at their ends; closer, they overlap.
bool overlap(int centreA, int centreB)
{
    return std::abs(centreA - centreB) <= 2 * kNetworkHalfWidth;
}

} // namespace

std::vector<NetworkBracket> networkBrackets(const QList<WifiNetwork>& networks,
                                            const QLocale& locale)
{
    std::vector<NetworkBracket> brackets;
    for (const Channel& channel : channelsOf(networks, locale)) {
        // Of four channels that all overlap, three take lanes 0, 1 and 2 and the fourth gets no
        // bracket; it then blocks nothing for the weaker ones after it.
        for (int lane = 0; lane < kMostNetworkLanes; ++lane) {
            const bool taken =
                std::any_of(brackets.begin(), brackets.end(), [&](const NetworkBracket& other) {
                    return other.lane == lane && overlap(other.centreChannel, channel.centre);
                });
            if (!taken) {
                brackets.push_back(
                    {channel.centre, channel.names.join(QStringLiteral(", ")), lane});
                break;
            }
        }
    }
    return brackets;
}

int laneCount(const std::vector<NetworkBracket>& brackets)
{
    // Lanes count from 0, hence the 1 added below; no brackets give 0.
    int lanes = 0;
    for (const NetworkBracket& bracket : brackets)
        lanes = std::max(lanes, bracket.lane + 1);
    return lanes;
}
