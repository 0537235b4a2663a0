#pragma once

#include "Bands.h"
#include "Sweep.h"

#include <QtGlobal>

#include <array>
#include <optional>

// What a set of sweeps says about one channel. Shares and means are over the sweeps that
// gave the channel a level; all but the count are empty when there is none.
struct ChannelSummary {
    qint64 sweeps = 0;
    std::optional<int> lowestLevel;
    std::optional<int> highestLevel;
    std::optional<double> meanDbm;      // power mean: averaged in mW, then back to dBm
    std::optional<double> abovePercent; // share at or above the threshold, 0 to 100
};

// What a set of sweeps says about one band of allBands(). The occupancy is a share of all the
// sweeps of the set; the mean and the highest level are over the sweeps that gave at least
// one channel of the band a level, and empty when none did.
struct BandSummary {
    qint64 sweeps = 0;                      // that gave the band a level
    std::optional<double> occupancyPercent; // sweeps with a channel at or above the threshold
    std::optional<double> meanDbm;          // power mean over every level of its channels
    std::optional<int> highestLevel;

    std::optional<double> highestDbm() const;
};

// Counts of the levels seen on each channel, and of each band's highest level per sweep,
// over a set of sweeps that grows and shrinks one sweep at a time. Levels are small whole
// numbers, so the counts are exact: means, extremes and the share at or above any
// threshold come out of them without going back to the sweeps.
class LevelStatistics {
public:
    void add(const Sweep& sweep);
    void remove(const Sweep& sweep); // only a sweep added before
    void clear();

    qint64 sweepCount() const { return m_sweepCount; }
    ChannelSummary channel(int channel, int threshold) const;     // channel 1 to 80
    BandSummary band(std::size_t bandIndex, int threshold) const; // index in allBands()

    // The Wi-Fi channel (index in allBands()) with the lowest occupancy, ties to the lower
    // mean, then to the lower number; only channels that sweeps reached count. None without
    // any.
    std::optional<std::size_t> quietestWifi(int threshold) const;

private:
    using Counts = std::array<qint64, kSweepLevelCount>; // sweeps per level, from kLowestSweepLevel

    void count(const Sweep& sweep, qint64 step);

    qint64 m_sweepCount = 0;
    std::array<Counts, kLastChannel> m_channels{};
    std::array<Counts, kBandCount> m_bandPeaks{}; // per sweep, the band's highest level
};
