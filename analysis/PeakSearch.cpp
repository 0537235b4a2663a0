/*
 * Finds the highest free peak in one pass over the band. Neighbouring channels of equal level are
 * gathered into a run, which is then tested as a whole against its two sides and against the
 * channels taken.
 */
#include "PeakSearch.h"

namespace {

struct Run {
    int first = 0; // channels
    int last = 0;
    double level = 0.0;
};

std::optional<double> valueOf(const ChannelTrace& trace, int channel)
{
    if (channel < kFirstChannel || channel > kLastChannel)
        return std::nullopt;
    return trace[std::size_t(channel - kFirstChannel)];
}

// Lower than the run's level, or no value at all (beyond the band, a channel not read).
bool isBelow(const std::optional<double>& value, double level)
{
    return !value || *value < level;
}

bool isClear(const Run& run, const std::vector<int>& taken)
{
    for (const int channel : taken) {
        // Zero inside the run. For a run of 10 to 12, a marker at 14 is 2 away and rules it out;
        // one at 15 is 3 away and does not.
        const int distance = channel < run.first ? run.first - channel
                                                 : (channel > run.last ? channel - run.last : 0);
        if (distance < kPeakSpacing)
            return false;
    }
    return true;
}

} // namespace

std::optional<int> highestPeak(const ChannelTrace& trace, const std::vector<int>& taken)
{
    std::optional<Run> best;
    int channel = kFirstChannel;
    while (channel <= kLastChannel) {
        const std::optional<double> value = valueOf(trace, channel);
        if (!value) {
            ++channel;
            continue;
        }
        Run run{channel, channel, *value};
        // An empty value never equals a level, so the run also ends at a gap or at the band's
        // edge.
        while (valueOf(trace, run.last + 1) == run.level)
            ++run.last;
        channel = run.last + 1;
        const bool isPeak = isBelow(valueOf(trace, run.first - 1), run.level) &&
                            isBelow(valueOf(trace, run.last + 1), run.level);
        // Strictly higher: of equal peaks the first found, the lowest channel, stays.
        if (isPeak && isClear(run, taken) && (!best || run.level > best->level))
            best = run;
    }
    return best ? std::optional(best->first) : std::nullopt;
}
