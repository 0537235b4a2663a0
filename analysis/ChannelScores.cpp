/*
 * Turns measurements into points per channel of a plan, the sum of occupancy, other sources and
 * neighbouring networks. channelMeasures() gathers the inputs, then scoreChannels() takes each
 * channel of the plan and adds the source and network points to its occupancy. Sources are weighed
 * by their overlap with the channel's band, networks by their distance in channel numbers.
 */
#include "ChannelScores.h"

#include "Bands.h"
#include "PlanChannels.h"
#include "WifiChannel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Wi-Fi channels are 5 MHz apart and 20 MHz wide.
inline constexpr int kChannelsPerBlock = 4;

// Relies on allBands() starting with the Wi-Fi bands in order; the channel must be 1 to 13.
const Band& wifiBand(int channel)
{
    return allBands()[std::size_t(channel - kFirstWifiChannel)];
}

// The share of a source's channels that lie in the band.
double shareInside(const Source& source, const Band& band)
{
    if (source.kind == SourceKind::Ble) {
        const auto inside =
            std::count_if(kBleAdvertisingChannels.begin(), kBleAdvertisingChannels.end(),
                          [&band](int channel) { return band.covers(channel); });
        return double(inside) / double(kBleAdvertisingChannels.size());
    }
    // A source on 20 to 29 meets Wi-Fi 6, 27 to 47, on three of its ten channels, so 0.3. Without
    // overlap, last falls below first.
    const int first = std::max(source.firstChannel, band.firstChannel);
    const int last = std::min(source.lastChannel, band.lastChannel);
    return last < first ? 0.0
                        : double(last - first + 1) / (source.lastChannel - source.firstChannel + 1);
}

void scoreSources(const ChannelMeasures& measures, ChannelScore& score)
{
    for (const Source& source : measures.sources) {
        // Skipping when there are no sweeps also keeps the division below from being by zero.
        if (source.kind == SourceKind::Wifi || source.kind == SourceKind::Hopper ||
            measures.sweeps <= 0)
            continue;
        const double inside = shareInside(source, wifiBand(score.channel));
        if (inside <= 0)
            continue;
        // Reaching the limit is enough: with a threshold of 17, a peak of 23 counts double.
        const double strength =
            source.peakLevel >= measures.threshold + kStrongSourceLevels ? 2 : 1;
        const double activeShare =
            std::min(1.0, double(source.activeSweeps) / double(measures.sweeps));
        // Heard in half the sweeps, 0.3 inside and strong, a source adds 100 x 0.5 x 0.3 x 2 = 30
        // points.
        score.sourcePoints += 100.0 * activeShare * inside * strength;
        // Sources of one kind each add their points, but the kind is listed once.
        if (!score.sources.contains(source.kindText()))
            score.sources.append(source.kindText());
    }
}

void scoreNetworks(const ChannelMeasures& measures, ChannelScore& score)
{
    for (const WifiNetwork& network : measures.networks) {
        const int apart = std::abs(network.channel - score.channel);
        // The band is checked as well as the distance, because 6 GHz Wi-Fi reuses low channel
        // numbers such as 1 and 5.
        if (wifiBandOf(network.frequencyMhz) != WifiBand::Ghz2_4 || apart >= kChannelsPerBlock)
            continue;
        // Two channels away the overlap is 2/4, so a signal of 80% adds 0.5 x 80 x 0.5 = 20
        // points.
        const double overlap = double(kChannelsPerBlock - apart) / kChannelsPerBlock;
        score.networkPoints += kNetworkPointsPerPercent * network.signalPercent * overlap;
        score.networks.append(network.ssid);
    }
}

} // namespace

// Index 0 holds Wi-Fi 1; an occupancy that was not measured stays empty rather than becoming zero.
std::array<std::optional<double>, 13> wifiOccupancy(const LevelStatistics& statistics,
                                                    int threshold)
{
    std::array<std::optional<double>, 13> occupancy;
    for (int channel = kFirstWifiChannel; channel <= kLastWifiChannel; ++channel)
        occupancy[std::size_t(channel - kFirstWifiChannel)] =
            statistics.band(std::size_t(channel - kFirstWifiChannel), threshold).occupancyPercent;
    return occupancy;
}

ChannelMeasures channelMeasures(const LevelStatistics& statistics, int threshold,
                                const QList<Source>& sources, const QList<WifiNetwork>& networks)
{
    ChannelMeasures measures;
    measures.occupancyPercent = wifiOccupancy(statistics, threshold);
    measures.sources = sources;
    measures.sweeps = statistics.sweepCount();
    measures.threshold = threshold;
    measures.networks = networks;
    return measures;
}

QList<int> planChannels(ChannelPlan plan)
{
    return plan == ChannelPlan::ThreeChannels ? QList<int>{1, 6, 11} : QList<int>{1, 5, 9, 13};
}

// Derived from the channels themselves, so changing a plan's channels also changes the name that
// options and settings must use.
QString channelPlanName(ChannelPlan plan)
{
    QStringList channels;
    for (int channel : planChannels(plan))
        channels.append(QString::number(channel));
    return channels.join(QLatin1Char('-'));
}

std::optional<ChannelPlan> channelPlanFromName(const QString& name)
{
    // Compares whole names, so the same channels in another order, such as "6-1-11", match
    // nothing.
    for (ChannelPlan plan : kChannelPlans) {
        if (channelPlanName(plan) == name)
            return plan;
    }
    return std::nullopt;
}

QList<ChannelScore> scoreChannels(ChannelPlan plan, const ChannelMeasures& measures)
{
    QList<ChannelScore> scores;
    for (int channel : planChannels(plan)) {
        const auto occupancy = measures.occupancyPercent[std::size_t(channel - kFirstWifiChannel)];
        // Gives up on the whole plan, dropping scores already made, so that channels are never
        // ranked against an unmeasured one; the advisor takes the empty list as no advice.
        if (!occupancy)
            return {};
        ChannelScore score;
        score.channel = channel;
        score.occupancyPercent = *occupancy;
        scoreSources(measures, score);
        scoreNetworks(measures, score);
        scores.append(score);
    }
    return scores;
}
