#pragma once

#include "Sweep.h"

#include <QList>

#include <array>
#include <deque>
#include <functional>
#include <vector>

// A gap without a spot that ends an episode.
inline constexpr qint64 kEpisodeGapMs = 2000;
// Sweeps in a row on the same channels after which a narrow spot is a steady source: half a
// second, which a hopper's spikes landing on one channel by chance practically never last.
inline constexpr int kSteadySweeps = 8;
// The widest spot that can be a hop: a hopper shows on one channel, two with spill-over,
// and the few hops of one sweep may land side by side.
inline constexpr int kWidestHop = 5;

// One stretch of time in which something stood at or above the threshold.
struct Episode {
    qint64 startSerial = 0; // serial numbers of the history's sweeps
    qint64 startMs = 0;
    qint64 endSerial = 0; // the last sweep in which it stood at or above the threshold
    qint64 endMs = 0;
    int firstChannel = 0; // all channels it reached, first to last
    int lastChannel = 0;
    int peakLevel = 0;
    qint64 peakSerial = 0; // the first sweep that reached the peak
    qint64 peakMs = 0;
    bool ongoing = false; // it may still go on with the next sweep

    qint64 durationMs() const { return endMs - startMs; }
    double peakDbm() const;
};

// Finds the episodes in which channels rise to or above the threshold, one sweep at a time.
//
// In each sweep, the channels at or above the threshold form spots: runs of neighbouring
// channels; a spot of at most kWidestHop channels is narrow. A spot that overlaps the
// channels (first to last) of an open fixed episode continues it, and merges any other open
// fixed episode it also overlaps (one source seen in pieces), except a narrow spot none of
// whose channels stood at or above the threshold in the sweep before, while a hopping
// episode is open: that one is a hop.
// Otherwise:
// - a wide spot starts a fixed episode (a network);
// - a narrow spot whose channel has stood at or above the threshold for kSteadySweeps
//   sweeps in a row is a narrow steady source (a carrier): it starts a fixed episode from
//   the first of those sweeps, or takes the open hopping episode over when all that one
//   reached lies within the spot (the carrier was alone from its start);
// - any other narrow spot is a hop: it joins the open hopping episode, or starts one.
// A fixed episode that a spot continues or starts and that then covers all the channels the
// open hopping episode reached takes that one in: in a flood, where hops and wide spots stand
// everywhere at once, they are one event, not two over the same channels and time.
// An episode ends when nothing joined it for more than kEpisodeGapMs.
//
// So a hopper (one channel at a different place in each sweep) reads as one hopping
// episode over a wide range; a carrier as one fixed episode on its channels, also while a
// hopper is on; two networks at different places as two fixed episodes. Without a hopper,
// a stray spike on a fixed episode's channels counts for it; the hopping episode's range may
// take in a carrier's channels from the sweeps before it was seen as steady.
class EpisodeDetector {
public:
    explicit EpisodeDetector(int threshold, qint64 gapMs = kEpisodeGapMs);

    int threshold() const { return m_threshold; }

    // Sweeps come in history order: serial numbers going up, times never going back.
    void add(const Sweep& sweep, qint64 serial);
    // The clock moved on without a sweep: what had nothing for more than the gap has ended.
    void moveTo(qint64 nowMs);
    // No sweep will come (the end of a file): every episode ends with its last sweep.
    void finish();
    // Forgets the episodes whose last sweep came before this one (the history let them go),
    // open ones too.
    void forgetEndedBefore(qint64 serial);

    // The episodes found so far, by start.
    QList<Episode> episodes() const;

private:
    struct Spot {
        int first = 0;
        int last = 0;
        int peakLevel = 0;
    };
    struct OpenEpisode {
        Episode episode;
        bool hopping = false;
    };
    struct ChannelRun {
        int length = 0; // sweeps in a row at or above the threshold
        qint64 startSerial = 0;
        qint64 startMs = 0;
    };

    void close(const std::function<bool(const OpenEpisode&)>& ended);
    std::vector<Spot> spotsOf(const Sweep& sweep, qint64 serial);
    void place(const Spot& spot, qint64 serial, qint64 timeMs);
    // The open fixed episode the spot continues, if any.
    OpenEpisode* joinFixed(const Spot& spot, qint64 serial, qint64 timeMs);
    void takeInCoveredHopping(OpenEpisode& fixed);
    const ChannelRun& longestRun(const Spot& spot) const;
    OpenEpisode* openHopping();

    int m_threshold;
    qint64 m_gapMs;
    std::array<ChannelRun, kLastChannel> m_runs{};
    std::vector<OpenEpisode> m_open;
    std::deque<Episode> m_closed; // by end
};
