#pragma once

#include <array>
#include <optional>

// The channels a frame names and the levels it gives them.

// A channel's level as the board reported it; empty until a frame reaches the channel.
using Level = std::optional<int>;

// Slots 0..80; slot k belongs to channel k, slot 0 is never used.
using LevelTable = std::array<Level, 81>;

inline constexpr int kFirstChannel = 1;
inline constexpr int kTopLevel = 31; // the radio's strongest level: its scale runs 0 to 31
inline constexpr int kLastChannel = 80;

// A level in arithmetic: no level counts as 0.
inline int levelValue(const Level& level)
{
    return level.value_or(0);
}
