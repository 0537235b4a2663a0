/*
 * Keeps a histogram of levels for each channel and one of the highest level per sweep for each
 * band, and works out every summary from them on demand. add() and remove() share count() with a
 * step of 1 or -1, so removing a sweep cancels exactly what adding it counted. Means are taken
 * over power in mW, through a table with one entry per level.
 */
#include "LevelStatistics.h"

#include "DbmText.h"

#include <cmath>
#include <numeric>

std::optional<double> BandSummary::highestDbm() const
{
    return highestLevel ? std::optional(levelDbm(*highestLevel)) : std::nullopt;
}

namespace {

std::size_t slot(int level)
{
    // The level must not be below the lowest one: the unsigned result would wrap to a huge index.
    return std::size_t(level - kLowestSweepLevel);
}

int levelAt(std::size_t slot)
{
    return int(slot) + kLowestSweepLevel;
}

// Each level's power in mW, for power means.
const std::array<double, kSweepLevelCount>& milliwatts()
{
    // Filled on the first call and then kept, so that a mean costs no pow() per level.
    static const std::array<double, kSweepLevelCount> table = [] {
        std::array<double, kSweepLevelCount> mw{};
        for (std::size_t i = 0; i < mw.size(); ++i)
            mw[i] = std::pow(10.0, levelDbm(levelAt(i)) / 10.0);
        return mw;
    }();
    return table;
}

// Counts at or above the threshold, for any threshold (those outside -9..99 included).
template <typename Counts> qint64 countFrom(const Counts& counts, int threshold)
{
    // A threshold above every level clamps to one past the highest, which is the end of the counts
    // and gives 0: with levels -9 to 99, 200 becomes 100 and index 109.
    const int from =
        std::clamp(threshold, kLowestSweepLevel, kHighestSweepLevel + 1) - kLowestSweepLevel;
    return std::accumulate(counts.begin() + from, counts.end(), qint64(0));
}

// The power of the counts in slots `first` to `last`, by default all.
template <typename Counts>
double powerSum(const Counts& counts, std::size_t first = 0,
                std::size_t last = kSweepLevelCount - 1)
{
    double sum = 0;
    for (std::size_t i = first; i <= last; ++i)
        sum += double(counts[i]) * milliwatts()[i];
    return sum;
}

double dbmOf(double milliwatts)
{
    // The power must be above 0, so callers leave first when nothing was counted. Levels of 0 and
    // -10 dBm average to 0.55 mW, about -2.6 dBm and not -5.
    return 10.0 * std::log10(milliwatts);
}

double percent(qint64 part, qint64 whole)
{
    return 100.0 * double(part) / double(whole);
}

} // namespace

void LevelStatistics::count(const Sweep& sweep, qint64 step)
{
    // Counts sweeps without any level too, as band occupancy is a share of all sweeps.
    m_sweepCount += step;
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        if (sweep.hasLevel(k))
            m_channels[std::size_t(k - 1)][slot(sweep.level(k))] += step;
    }
    const auto& bands = allBands();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const auto peak = highestLevel(sweep, bands[b].firstChannel, bands[b].lastChannel);
        if (peak)
            m_bandPeaks[b][slot(*peak)] += step;
    }
}

void LevelStatistics::add(const Sweep& sweep)
{
    count(sweep, 1);
}

void LevelStatistics::remove(const Sweep& sweep)
{
    count(sweep, -1);
}

void LevelStatistics::clear()
{
    *this = LevelStatistics();
}

ChannelSummary LevelStatistics::channel(int channel, int threshold) const
{
    const Counts& counts = m_channels[std::size_t(channel - 1)];
    ChannelSummary summary;
    summary.sweeps = std::accumulate(counts.begin(), counts.end(), qint64(0));
    if (summary.sweeps == 0)
        return summary;
    const auto seen = [](qint64 count) { return count > 0; };
    const auto lowest =
        std::size_t(std::find_if(counts.begin(), counts.end(), seen) - counts.begin());
    // A reverse iterator's distance to rend() is its index plus 1: for slot 50 it is 51, less 1.
    const auto highest =
        std::size_t(counts.rend() - std::find_if(counts.rbegin(), counts.rend(), seen) - 1);
    summary.lowestLevel = levelAt(lowest);
    summary.highestLevel = levelAt(highest);
    // Only the levels seen: the traces ask for every channel at each repaint.
    summary.meanDbm = dbmOf(powerSum(counts, lowest, highest) / double(summary.sweeps));
    summary.abovePercent = percent(countFrom(counts, threshold), summary.sweeps);
    return summary;
}

BandSummary LevelStatistics::band(std::size_t bandIndex, int threshold) const
{
    const Counts& peaks = m_bandPeaks[bandIndex];
    BandSummary summary;
    summary.sweeps = std::accumulate(peaks.begin(), peaks.end(), qint64(0));
    if (m_sweepCount > 0) // of all sweeps: one that did not reach the band did not find it busy
        summary.occupancyPercent = percent(countFrom(peaks, threshold), m_sweepCount);
    // The occupancy is set by now: sweeps that all missed the band give 0 percent, while its mean
    // and highest level stay empty.
    if (summary.sweeps == 0)
        return summary;
    const Band& band = allBands()[bandIndex];
    double power = 0;
    qint64 levels = 0;
    for (int k = band.firstChannel; k <= band.lastChannel; ++k) {
        const Counts& counts = m_channels[std::size_t(k - 1)];
        power += powerSum(counts);
        levels += std::accumulate(counts.begin(), counts.end(), qint64(0));
    }
    // Every level weighs the same, so a sweep that gave more of the band's channels a level counts
    // for more.
    summary.meanDbm = dbmOf(power / double(levels));
    // Tests before it decrements, so the unsigned index reaches slot 0 without wrapping.
    for (std::size_t i = peaks.size(); i-- > 0;) {
        if (peaks[i] > 0) {
            summary.highestLevel = levelAt(i);
            break;
        }
    }
    return summary;
}

std::optional<std::size_t> LevelStatistics::quietestWifi(int threshold) const
{
    std::optional<std::size_t> quietest;
    BandSummary best;
    const auto& bands = allBands();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        if (bands[b].family != BandFamily::Wifi)
            continue;
        const BandSummary summary = band(b, threshold);
        // Without this a band that no sweep reached would win with its 0 percent. Past it,
        // occupancy and mean both have values.
        if (summary.sweeps == 0)
            continue;
        // Bands come by increasing number, so an equal one never takes the place.
        if (!quietest || *summary.occupancyPercent < *best.occupancyPercent ||
            (*summary.occupancyPercent == *best.occupancyPercent &&
             *summary.meanDbm < *best.meanDbm)) {
            quietest = b;
            best = summary;
        }
    }
    return quietest;
}
