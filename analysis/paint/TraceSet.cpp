#include "TraceSet.h"

#include "DbmText.h"
#include "LevelStatistics.h"

ChannelTrace traceOf(const Sweep& sweep)
{
    ChannelTrace trace{};
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        if (sweep.hasLevel(channel))
            trace[std::size_t(channel - kFirstChannel)] = sweep.level(channel);
    }
    return trace;
}

void setHolds(TraceSet& traces, const LevelStatistics& statistics)
{
    constexpr int kAnyThreshold = 0; // the share above it is not drawn
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        const ChannelSummary summary = statistics.channel(channel, kAnyThreshold);
        const auto c = std::size_t(channel - kFirstChannel);
        traces.maxHold[c] = summary.highestLevel;
        traces.minHold[c] = summary.lowestLevel;
        traces.mean[c] =
            summary.meanDbm ? std::optional(levelOfDbm(*summary.meanDbm)) : std::nullopt;
    }
}

double levelOfDbm(double dbm)
{
    // levelDbm() is a straight line: read its slope and offset off it rather than copy them.
    const double dbPerLevel = levelDbm(1.0) - levelDbm(0.0);
    return (dbm - levelDbm(0.0)) / dbPerLevel;
}
