#pragma once

#include "Sweep.h"

#include <vector>

// Neighbouring channels at or above the threshold in one sweep.
struct Spot {
    int first = 0;
    int last = 0;

    int width() const { return last - first + 1; }
    bool overlaps(int otherFirst, int otherLast) const
    {
        return first <= otherLast && last >= otherFirst;
    }
};

// The spots of a sweep, first channel to last. A run whose levels dip kValleyDepth below the
// highest level on each side of the dip is cut there, the dipping channels left out: two
// sources side by side whose edges touch.
std::vector<Spot> spotsOf(const Sweep& sweep, int threshold);
