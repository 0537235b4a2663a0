#pragma once

#include "TraceSet.h"

#include <optional>
#include <vector>

// A numbered channel on a trace. It holds no value: it reads its trace anew at each refresh,
// so it follows the trace as it changes.
struct Marker {
    int number = 0; // 1 to MarkerSet::kMaxMarkers, kept while the marker lives
    int channel = 0;
    TraceKind trace = TraceKind::MaxHold;

    bool operator==(const Marker& other) const
    {
        return number == other.number && channel == other.channel && trace == other.trace;
    }
};

// The traces a marker may go on: the threshold is one level everywhere.
inline constexpr TraceKind kMarkerTraces[] = {TraceKind::Current, TraceKind::MaxHold,
                                              TraceKind::MinHold, TraceKind::Mean};

// What a marker's trace shows at its channel; none where the trace has no value.
std::optional<double> levelOf(const Marker& marker, const TraceSet& traces);

// One marker against another: the second one's channel and power minus the first one's.
struct MarkerDelta {
    Marker from;
    Marker to;
    int channels = 0;               // and as many MHz
    std::optional<double> decibels; // none when either marker's trace has no value
};

// Up to four markers and the selected one: the last placed unless the user chose another,
// and there is always one while there are markers. Markers stay whatever the span or the
// traces shown; a marker on a hidden trace still reads it.
class MarkerSet {
public:
    static constexpr int kMaxMarkers = 4;

    const std::vector<Marker>& markers() const { return m_markers; } // by number
    std::optional<int> selected() const { return m_selected; }
    bool isFull() const { return int(m_markers.size()) >= kMaxMarkers; }

    // A new marker at `channel` on `trace`, numbered with the lowest free number and selected;
    // once four are placed, the selected one moves there (onto `trace`) instead. Returns its
    // number; none for a channel outside the band.
    std::optional<int> placeAt(int channel, TraceKind trace);
    // Where the next "Pic" goes: the highest peak of `trace` clear of every marker
    // (highestPeak()); none when no peak is left or four markers are placed.
    std::optional<int> nextPeak(const TraceSet& traces, TraceKind trace) const;
    std::optional<int> placeAtPeak(const TraceSet& traces, TraceKind trace);

    void select(int number); // a number not in use changes nothing
    // When the selected marker goes, the highest-numbered one left is selected.
    void remove(int number);
    void clear();

    // The selected marker against the reference, the lowest-numbered one; while the reference
    // is selected, the next one against it. None below two markers.
    std::optional<MarkerDelta> delta(const TraceSet& traces) const;

private:
    std::vector<Marker>::iterator find(int number);

    std::vector<Marker> m_markers;
    std::optional<int> m_selected;
};
