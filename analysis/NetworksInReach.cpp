/*
 * Keeps the 2.4 GHz networks and subtracts 2400 from a centre frequency to get its board channel,
 * unclamped: 2412 MHz gives 12.
 */
#include "NetworksInReach.h"

#include "WifiChannel.h"

namespace {

inline constexpr int kBoardBaseMhz = 2400;

} // namespace

QList<WifiNetwork> networksInReach(const QList<WifiNetwork>& networks)
{
    QList<WifiNetwork> inReach;
    for (const WifiNetwork& network : networks) {
        if (wifiBandOf(network.frequencyMhz) == WifiBand::Ghz2_4)
            inReach.append(network);
    }
    return inReach;
}

int boardChannelOf(const WifiNetwork& network)
{
    return network.frequencyMhz - kBoardBaseMhz;
}
