/*
 * Ties each kind of trace to its name and values, and fills traces from a sweep or from
 * statistics. Lookups by kind go through one table, whose member pointers pick an array inside
 * whichever TraceSet is passed. Arrays start at kFirstChannel, and an empty entry means that the
 * channel has no value.
 */
#include "TraceSet.h"

#include "DbmText.h"
#include "LevelStatistics.h"

#include <algorithm>
#include <iterator>

namespace {

struct TraceEntry {
    TraceKind kind;
    const char* name;
    ChannelTrace TraceSet::*values; // none for the threshold
};

inline constexpr TraceEntry kEntries[] = {
    {TraceKind::Current, "Actuel", &TraceSet::current},
    {TraceKind::MaxHold, "Maximum", &TraceSet::maxHold},
    {TraceKind::MinHold, "Minimum", &TraceSet::minHold},
    {TraceKind::Mean, "Moyenne", &TraceSet::mean},
    {TraceKind::Threshold, "Seuil", nullptr},
};

const TraceEntry* entryOf(TraceKind kind)
{
    const auto entry = std::find_if(std::begin(kEntries), std::end(kEntries),
                                    [kind](const TraceEntry& each) { return each.kind == kind; });
    // A kind missing from the table gives null, which the callers turn into an empty name or no
    // values.
    return entry != std::end(kEntries) ? entry : nullptr;
}

} // namespace

QString traceName(TraceKind kind)
{
    const TraceEntry* entry = entryOf(kind);
    return entry ? QString::fromUtf8(entry->name) : QString();
}

const ChannelTrace* valuesOf(const TraceSet& traces, TraceKind kind)
{
    const TraceEntry* entry = entryOf(kind);
    // Null for the threshold too, which has no array. The pointer leads into traces and is valid
    // only as long as they are.
    return entry && entry->values ? &(traces.*entry->values) : nullptr;
}

std::optional<double> valueAt(const TraceSet& traces, TraceKind kind, int channel)
{
    // Comes before the threshold's case, so that a channel out of range has no threshold either.
    if (channel < kFirstChannel || channel > kLastChannel)
        return std::nullopt;
    if (kind == TraceKind::Threshold)
        return traces.threshold;
    const ChannelTrace* values = valuesOf(traces, kind);
    return values ? (*values)[std::size_t(channel - kFirstChannel)] : std::nullopt;
}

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
        // The mean comes in dBm and is turned back into a level, the scale of the two holds beside
        // it.
        traces.mean[c] =
            summary.meanDbm ? std::optional(levelOfDbm(*summary.meanDbm)) : std::nullopt;
    }
}

double levelOfDbm(double dbm)
{
    // levelDbm() is a straight line: read its slope and offset off it rather than copy them.
    const double dbPerLevel = levelDbm(1.0) - levelDbm(0.0);
    // If levelDbm() gave -100 at 0 and -99.5 at 1, -90 dBm would be 10 / 0.5 = level 20.
    return (dbm - levelDbm(0.0)) / dbPerLevel;
}
