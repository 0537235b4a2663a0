#pragma once

#include "ChannelLevels.h"

// A table in which every channel 1..80 holds the same level.
inline LevelTable uniform(int level)
{
    LevelTable table{};
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        table[std::size_t(k)] = level;
    return table;
}
