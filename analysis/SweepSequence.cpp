/*
 * Finds a position by time with a binary search.
 */
#include "SweepSequence.h"

qsizetype firstIndexFrom(const SweepSequence& sweeps, qint64 timeMs)
{
    qsizetype low = 0;
    qsizetype high = sweeps.size();
    // Sweeps before low are earlier than timeMs, those from high on are not; among equal times the
    // first wins.
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (sweeps.at(middle).timeMs < timeMs)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
