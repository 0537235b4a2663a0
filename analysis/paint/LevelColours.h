#pragma once

#include "ChannelLevels.h"

#include <QRgb>

// The waterfall's colour map: levels 1 to 31 through a perceptually uniform scale, dark
// violet to yellow (the anchors of the well-known "viridis" map, interpolated), so equal steps
// of level read as equal steps of lightness.
namespace level_colours {

inline constexpr int kMapBottomLevel = 1;
inline constexpr int kMapTopLevel = kTopLevel;

// The map at a place from 0 (lowest) to 1 (highest); clamped outside.
QRgb atFraction(double fraction);

// A level's colour. Levels of damaged frames (-9..99) take the colour of the nearer end.
QRgb ofLevel(int level);

} // namespace level_colours
