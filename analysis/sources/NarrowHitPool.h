#pragma once

#include "ChannelLevels.h"
#include "SourceRules.h"

#include <QtGlobal>

#include <array>
#include <deque>
#include <optional>
#include <vector>

// A narrow spot that fell outside every place.
struct NarrowHit {
    int first = 0;
    int last = 0;
    std::array<qint8, kWideSpot - 1> levels{}; // of first, first + 1, ...
    qint64 serial = 0;
    qint64 timeMs = 0;

    int level(int channel) const { return levels[std::size_t(channel - first)]; }
};

// A group of channels the hits keep coming back to, and its hits.
struct HitGroup {
    int first = 0;
    int last = 0;
    std::vector<NarrowHit> hits; // oldest first
};

// The narrow hits of the last kPoolWindowMs that no place explains yet. A Zigbee network, BLE
// advertising, a network heard only by its beacons or a narrow carrier come back to the same
// channels far more often than a hopper, whose hits land anywhere: such a group stands out
// of the band's other channels.
class NarrowHitPool {
public:
    using ChannelMask = std::array<bool, kLastChannel + 1>; // by channel 1 to 80
    using Counts = std::array<int, kLastChannel + 1>;

    void add(const NarrowHit& hit) { m_hits.push_back(hit); }
    qsizetype size() const { return qsizetype(m_hits.size()); }
    // Takes out the hits older than the window at this time, oldest first: no group took them.
    std::vector<NarrowHit> takeExpired(qint64 nowMs);
    // Takes out the group that stands out most, with its hits, if one does: a block of a
    // network's width over which the hits spread, or else a narrow group. The
    // channels of `placed` are owned by places already and tell nothing of the band.
    std::optional<HitGroup> takeStandingOut(const ChannelMask& placed);

private:
    HitGroup takeGroup(int first, int last);

    std::deque<NarrowHit> m_hits; // oldest first
};

// Whether `hits` of the `freeHits` that landed on `freeChannels` channels stand out on
// `channels` of them: at least kPoolLeastHits, and as many there only once in 1/kPoolChance by
// chance, were the hits landing anywhere alike (a hopper's).
bool standsOut(int hits, int channels, int freeHits, int freeChannels);
