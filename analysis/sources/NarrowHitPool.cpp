#include "NarrowHitPool.h"

#include "SourceRules.h"

#include <algorithm>
#include <cmath>

namespace {

// The chance that at least `hits` of `all` hits land on `channels` of `freeChannels`
// channels, each hit landing anywhere alike.
double chanceOfAtLeast(int hits, int all, int channels, int freeChannels)
{
    const double p = double(channels) / freeChannels;
    if (p >= 1.0)
        return 1.0;
    double term =
        std::exp(std::lgamma(all + 1.0) - std::lgamma(hits + 1.0) - std::lgamma(all - hits + 1.0) +
                 hits * std::log(p) + (all - hits) * std::log1p(-p));
    double sum = 0;
    for (int k = hits; k <= all && term > sum * 1e-12; ++k) {
        sum += term;
        term *= double(all - k) / (k + 1) * p / (1 - p);
    }
    return sum;
}

struct Window {
    int first = 0;
    int last = 0;
    int hits = 0;
};

// The window of `width` channels holding the most hits, among those clear of the placed
// channels.
Window busiestWindow(const NarrowHitPool::Counts& counts, const NarrowHitPool::ChannelMask& placed,
                     int width, int from = 1, int to = kLastChannel)
{
    Window best;
    int sum = 0;
    int clear = 0; // channels in a row up to k that are not placed
    for (int k = from; k <= to; ++k) {
        sum += counts[std::size_t(k)];
        if (k - width >= from)
            sum -= counts[std::size_t(k - width)];
        clear = placed[std::size_t(k)] ? 0 : clear + 1;
        if (clear >= width && sum > best.hits)
            best = {k - width + 1, k, sum};
    }
    return best;
}

// The channels of the window that were hit at all.
Window trimmed(const NarrowHitPool::Counts& counts, Window window)
{
    while (window.first < window.last && counts[std::size_t(window.first)] == 0)
        ++window.first;
    while (window.last > window.first && counts[std::size_t(window.last)] == 0)
        --window.last;
    return window;
}

// A narrow group with the neighbours heard about as often, a narrow spot's width at most.
Window withBusyNeighbours(const NarrowHitPool::Counts& counts, Window window)
{
    int most = 0;
    for (int k = window.first; k <= window.last; ++k)
        most = std::max(most, counts[std::size_t(k)]);
    const auto busy = [&](int k) {
        return k >= kFirstChannel && k <= kLastChannel &&
               counts[std::size_t(k)] >= kCoreShare * most;
    };
    while (window.last - window.first + 1 < kWideSpot - 1) {
        const bool left = busy(window.first - 1);
        const bool right = busy(window.last + 1);
        if (!left && !right)
            break;
        if (left && (!right ||
                     counts[std::size_t(window.first - 1)] >= counts[std::size_t(window.last + 1)]))
            --window.first;
        else
            ++window.last;
    }
    return window;
}

// A block with the channels next to it heard about as often as its own (not much more: a hot
// group beside a network is a source of its own), kLearnReach channels apart at most: a strong
// network's beacons land on its shoulders too.
Window spreadToNeighbours(const NarrowHitPool::Counts& counts,
                          const NarrowHitPool::ChannelMask& placed, Window window)
{
    const double mean = double(window.hits) / (window.last - window.first + 1);
    const double busy = kCoreShare * mean;
    const auto reach = [&](int from, int step) {
        int edge = from;
        for (int k = from + step; k >= kFirstChannel && k <= kLastChannel &&
                                  !placed[std::size_t(k)] && std::abs(k - edge) <= kLearnReach + 1;
             k += step) {
            const int count = counts[std::size_t(k)];
            if (count > 0 && count >= busy && count <= kBlockMostHot * mean)
                edge = k;
        }
        return edge;
    };
    window.first = reach(window.first, -1);
    window.last = reach(window.last, 1);
    return window;
}

} // namespace

bool standsOut(int hits, int channels, int freeHits, int freeChannels)
{
    return hits >= kPoolLeastHits &&
           chanceOfAtLeast(hits, freeHits, channels, freeChannels) <= kPoolChance;
}

std::vector<NarrowHit> NarrowHitPool::takeExpired(qint64 nowMs)
{
    std::vector<NarrowHit> expired;
    while (!m_hits.empty() && nowMs - m_hits.front().timeMs > kPoolWindowMs) {
        expired.push_back(m_hits.front());
        m_hits.pop_front();
    }
    return expired;
}

std::optional<HitGroup> NarrowHitPool::takeStandingOut(const ChannelMask& placed)
{
    if (m_hits.empty())
        return std::nullopt;
    Counts counts{};
    for (const NarrowHit& hit : m_hits) {
        for (int k = hit.first; k <= hit.last; ++k) {
            if (!placed[std::size_t(k)])
                ++counts[std::size_t(k)];
        }
    }
    int freeChannels = 0;
    int freeHits = 0;
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        if (!placed[std::size_t(k)]) {
            ++freeChannels;
            freeHits += counts[std::size_t(k)];
        }
    }
    for (int width : {kBlockGroup, kNarrowGroup}) {
        const Window window = busiestWindow(counts, placed, width);
        if (!standsOut(window.hits, window.last - window.first + 1, freeHits, freeChannels))
            continue;
        // A block is a network's only when its hits spread over it.
        if (width == kBlockGroup &&
            busiestWindow(counts, placed, kNarrowGroup, window.first, window.last).hits >
                kBlockMostInGroup * window.hits)
            continue;
        Window group = trimmed(counts, window);
        group = width == kBlockGroup ? spreadToNeighbours(counts, placed, group)
                                     : withBusyNeighbours(counts, group);
        return takeGroup(group.first, group.last);
    }
    return std::nullopt;
}

HitGroup NarrowHitPool::takeGroup(int first, int last)
{
    HitGroup group{first, last, {}};
    const auto inGroup = [first, last](const NarrowHit& hit) {
        return hit.first <= last && hit.last >= first;
    };
    std::copy_if(m_hits.begin(), m_hits.end(), std::back_inserter(group.hits), inGroup);
    m_hits.erase(std::remove_if(m_hits.begin(), m_hits.end(), inGroup), m_hits.end());
    return group;
}
