#pragma once

#include "LevelStatistics.h"
#include "Source.h"
#include "WifiNetwork.h"

#include <QList>
#include <QStringList>

#include <array>
#include <optional>

// The Wi-Fi channels that do not overlap: 1, 6 and 11 where 12 and 13 are not used, 1, 5, 9 and
// 13 where they are.
enum class ChannelPlan { ThreeChannels, FourChannels };

inline constexpr std::array<ChannelPlan, 2> kChannelPlans{ChannelPlan::ThreeChannels,
                                                          ChannelPlan::FourChannels};

QList<int> planChannels(ChannelPlan plan);
// Its channels joined by dashes, as options and settings name it: "1-6-11", "1-5-9-13".
QString channelPlanName(ChannelPlan plan);
// The plan so named; nothing for anything else.
std::optional<ChannelPlan> channelPlanFromName(const QString& name);

// A non-Wi-Fi source that stands this many levels above the threshold counts double.
inline constexpr int kStrongSourceLevels = 6;
// A network counts this many points per percent of its signal, times the share of a channel's
// 20 MHz its own overlaps.
inline constexpr double kNetworkPointsPerPercent = 0.5;

// What a channel of the plan was scored on, in points: the lower, the quieter.
struct ChannelScore {
    int channel = 0;
    double occupancyPercent = 0; // of the frames, a channel of its block at or above the threshold
    double sourcePoints = 0;     // non-Wi-Fi sources on its block
    QStringList sources;         // their kinds, for people
    double networkPoints = 0;    // networks on it or overlapping it
    QStringList networks;        // their names

    double total() const { return occupancyPercent + sourcePoints + networkPoints; }
};

// What the channels are scored on.
struct ChannelMeasures {
    std::array<std::optional<double>, 13> occupancyPercent; // Wi-Fi channels 1 to 13, when measured
    QList<Source> sources;
    qint64 sweeps = 0; // over which the sources were heard
    int threshold = 0;
    QList<WifiNetwork> networks;
};

// The occupancy of Wi-Fi channels 1 to 13 in the statistics, as scoring takes it.
std::array<std::optional<double>, 13> wifiOccupancy(const LevelStatistics& statistics,
                                                    int threshold);
// What to score the channels on: the statistics' occupancy at the threshold and their sweeps,
// the sources heard over them and the networks around.
ChannelMeasures channelMeasures(const LevelStatistics& statistics, int threshold,
                                const QList<Source>& sources,
                                const QList<WifiNetwork>& networks = {});

// Scores each channel of the plan; none when the occupancy of one of them was not measured.
//  - occupancy: one point per percent of the frames with a channel of its block at or above the
//    threshold;
//  - a source that is not Wi-Fi: one point per percent of the sweeps it was heard in (at most
//    all of them: it may have been heard before them), times the share of its channels inside
//    the block (BLE: of its three advertising channels; a hopper
//    lands on every channel alike and counts for none), doubled when it stands
//    kStrongSourceLevels above the threshold;
//  - a 2.4 GHz network: kNetworkPointsPerPercent of its signal percent, times the share of the
//    channel's 20 MHz its own overlaps (1 on the same channel, 3/4 one channel away, ...).
QList<ChannelScore> scoreChannels(ChannelPlan plan, const ChannelMeasures& measures);
