/*
 * Turns one sweep into spots, in rising channel order. spotsOf() finds the unbroken runs at or
 * above the threshold and hands each to cutAtValleys(), which appends it whole or in pieces.
 */
#include "SweepSpots.h"

#include "SourceRules.h"

#include <algorithm>
#include <array>

namespace {

// Cuts the run first..last of the sweep at its valleys.
void cutAtValleys(const Sweep& sweep, int first, int last, std::vector<Spot>& spots)
{
    std::array<int, kLastChannel + 2> highestFromLeft{};
    std::array<int, kLastChannel + 2> highestFromRight{};
    for (int k = first; k <= last; ++k)
        highestFromLeft[std::size_t(k)] =
            std::max(k > first ? highestFromLeft[std::size_t(k - 1)] : 0, sweep.level(k));
    for (int k = last; k >= first; --k)
        highestFromRight[std::size_t(k)] =
            std::max(k < last ? highestFromRight[std::size_t(k + 1)] : 0, sweep.level(k));
    int start = first;
    for (int k = first; k <= last; ++k) {
        // Levels 30, 12, 25 give the middle channel a lower top of 25 and a depth of 13; it is cut
        // out if kValleyDepth is 13 or less.
        const int lowerTop =
            std::min(highestFromLeft[std::size_t(k)], highestFromRight[std::size_t(k)]);
        if (lowerTop - sweep.level(k) < kValleyDepth)
            continue;
        // Dipping channels in a row leave nothing between them, so no empty spot is added.
        if (start < k)
            spots.push_back({start, k - 1});
        start = k + 1;
    }
    if (start <= last)
        spots.push_back({start, last});
}

} // namespace

std::vector<Spot> spotsOf(const Sweep& sweep, int threshold)
{
    std::vector<Spot> spots;
    int runStart = 0;
    // Goes one step past the band to close a run that reaches the last channel.
    for (int k = kFirstChannel; k <= kLastChannel + 1; ++k) {
        const bool raised = k <= kLastChannel && sweep.hasLevel(k) && sweep.level(k) >= threshold;
        if (raised && runStart == 0)
            runStart = k;
        if (!raised && runStart != 0) {
            cutAtValleys(sweep, runStart, k - 1, spots);
            runStart = 0;
        }
    }
    return spots;
}
