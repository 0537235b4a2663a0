/*
 * Keeps markers sorted by number, with at most one selected, and reads their levels from the
 * traces passed in, so they follow the traces without being updated. Placing a marker selects it,
 * or moves the selected one when the set is full.
 */
#include "MarkerSet.h"

#include "DbmText.h"
#include "PeakSearch.h"

#include <algorithm>

std::optional<double> levelOf(const Marker& marker, const TraceSet& traces)
{
    return valueAt(traces, marker.trace, marker.channel);
}

std::vector<Marker>::iterator MarkerSet::find(int number)
{
    return std::find_if(m_markers.begin(), m_markers.end(),
                        [number](const Marker& marker) { return marker.number == number; });
}

std::optional<int> MarkerSet::placeAt(int channel, TraceKind trace)
{
    if (channel < kFirstChannel || channel > kLastChannel)
        return std::nullopt;
    if (isFull()) {
        // Numbers start at 1, so 0 finds nothing when no marker is selected, and a full set then
        // stays as it is.
        const auto moved = find(m_selected.value_or(0));
        if (moved == m_markers.end())
            return std::nullopt;
        moved->channel = channel;
        moved->trace = trace;
        return moved->number;
    }
    // The numbers in use are sorted: the first gap is the lowest free number.
    int number = 1;
    auto at = m_markers.begin();
    // With markers 1, 2 and 4 this stops at 4 with number 3; inserting there keeps the order.
    while (at != m_markers.end() && at->number == number) {
        ++at;
        ++number;
    }
    m_markers.insert(at, Marker{number, channel, trace});
    m_selected = number;
    return number;
}

std::optional<int> MarkerSet::nextPeak(const TraceSet& traces, TraceKind trace) const
{
    const ChannelTrace* values = valuesOf(traces, trace);
    // A full set offers no peak, so placeAtPeak() never moves an existing marker as placeAt()
    // would.
    if (isFull() || !values)
        return std::nullopt;
    std::vector<int> taken;
    // Channels of all markers count as taken, whichever trace they are on.
    for (const Marker& marker : m_markers)
        taken.push_back(marker.channel);
    return highestPeak(*values, taken);
}

std::optional<int> MarkerSet::placeAtPeak(const TraceSet& traces, TraceKind trace)
{
    const std::optional<int> channel = nextPeak(traces, trace);
    return channel ? placeAt(*channel, trace) : std::nullopt;
}

void MarkerSet::select(int number)
{
    if (find(number) != m_markers.end())
        m_selected = number;
}

void MarkerSet::remove(int number)
{
    const auto gone = find(number);
    if (gone == m_markers.end())
        return;
    m_markers.erase(gone);
    // Removing the selected marker passes the selection to the highest number left.
    if (m_selected == number)
        m_selected = m_markers.empty() ? std::nullopt : std::optional(m_markers.back().number);
}

void MarkerSet::clear()
{
    m_markers.clear();
    m_selected.reset();
}

std::optional<MarkerDelta> MarkerSet::delta(const TraceSet& traces) const
{
    if (m_markers.size() < 2)
        return std::nullopt;
    const Marker& reference = m_markers.front();
    // Starts behind the reference, the lowest number: if that one or none is selected, the second
    // marker is compared.
    const auto selected =
        std::find_if(m_markers.begin() + 1, m_markers.end(),
                     [this](const Marker& marker) { return marker.number == m_selected; });
    const Marker& other = selected != m_markers.end() ? *selected : m_markers[1];
    MarkerDelta delta{reference, other, other.channel - reference.channel, std::nullopt};
    const std::optional<double> from = levelOf(reference, traces);
    const std::optional<double> to = levelOf(other, traces);
    // The channel distance holds even without levels; the decibels stay empty unless both markers
    // have one.
    if (from && to)
        delta.decibels = levelDbm(*to) - levelDbm(*from);
    return delta;
}
