/*
 * Folds the facts of several moments or sources into one set, field by field, and compares two
 * sets.
 */
#include "AlertEvent.h"

#include <algorithm>

namespace {

template <typename T> std::optional<T> highest(std::optional<T> a, std::optional<T> b)
{
    if (!a || !b)
        return a ? a : b;
    return std::max(*a, *b);
}

} // namespace

void AlertFacts::merge(const AlertFacts& later)
{
    if (!later.band.isEmpty())
        band = later.band;
    if (!later.kind.isEmpty())
        kind = later.kind;
    // Without channels firstChannel is 0, which min() would keep: 41 merged into empty facts gives
    // 41-41, and 52 after it gives 41-52.
    if (later.hasChannels()) {
        firstChannel =
            hasChannels() ? std::min(firstChannel, later.firstChannel) : later.firstChannel;
        lastChannel = std::max(lastChannel, later.lastChannel);
    }
    level = highest(level, later.level);
    occupancyPercent = highest(occupancyPercent, later.occupancyPercent);
}

bool operator==(const AlertFacts& a, const AlertFacts& b)
{
    return a.band == b.band && a.firstChannel == b.firstChannel && a.lastChannel == b.lastChannel &&
           a.kind == b.kind && a.level == b.level && a.occupancyPercent == b.occupancyPercent;
}
