#pragma once

#include <array>

class QFontMetrics;
class QPainter;
class QRect;

// The frequency scale under the channels, shared by the waterfall and the traces: ticks and
// "2.401" style labels at chosen channels, and the axis title.
namespace frequency_axis {

inline constexpr std::array<int, 9> kLabelledChannels{1, 10, 20, 30, 40, 50, 60, 70, 80};

// Faint vertical lines at the labelled channels, under the traces.
void paintGrid(QPainter& painter, const QRect& plot);
// Ticks and labels on the first line of `strip` (under the plot), the title on the next.
void paintLabels(QPainter& painter, const QRect& plot, const QRect& strip);

// Height of the strip paintLabels needs.
int stripHeight(const QFontMetrics& metrics);

} // namespace frequency_axis
