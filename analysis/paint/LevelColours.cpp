/*
 * Turns levels into colours by blending neighbouring anchors in red, green and blue; ofLevel()
 * reads a table that atFraction() fills once.
 */
#include "LevelColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace level_colours {

namespace {

// Nine evenly spaced colours of the viridis map; lightness rises steadily along them.
inline constexpr std::array<QRgb, 9> kAnchors{0xFF440154, 0xFF472D7B, 0xFF3B528B,
                                              0xFF2C728E, 0xFF21908C, 0xFF27AD81,
                                              0xFF5DC863, 0xFFAADC32, 0xFFFDE725};

int mix(int from, int to, double t)
{
    return int(std::lround(from + (to - from) * t));
}

std::array<QRgb, kMapTopLevel - kMapBottomLevel + 1> levelTable()
{
    std::array<QRgb, kMapTopLevel - kMapBottomLevel + 1> table{};
    for (int level = kMapBottomLevel; level <= kMapTopLevel; ++level)
        table[std::size_t(level - kMapBottomLevel)] =
            atFraction(double(level - kMapBottomLevel) / double(kMapTopLevel - kMapBottomLevel));
    return table;
}

} // namespace

QRgb atFraction(double fraction)
{
    const double place = std::clamp(fraction, 0.0, 1.0) * double(kAnchors.size() - 1);
    // Stops at the second to last anchor so that below + 1 exists: fraction 1 gives place 8, below
    // 7 and t 1, which is the last colour.
    const std::size_t below = std::min(std::size_t(place), kAnchors.size() - 2);
    const double t = place - double(below);
    const QRgb a = kAnchors[below];
    const QRgb b = kAnchors[below + 1];
    return qRgb(mix(qRed(a), qRed(b), t), mix(qGreen(a), qGreen(b), t), mix(qBlue(a), qBlue(b), t));
}

QRgb ofLevel(int level)
{
    // Built on the first call, then shared, so later calls cost a clamp and a lookup. Level 16 of
    // 1 to 31 has fraction 0.5 and place 4, the middle anchor.
    static const auto table = levelTable();
    return table[std::size_t(std::clamp(level, kMapBottomLevel, kMapTopLevel) - kMapBottomLevel)];
}

} // namespace level_colours
