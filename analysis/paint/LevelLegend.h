#pragma once

#include <QString>

class QFontMetrics;
class QPainter;
class QRect;

// The waterfall's colour legend: levels 1 (bottom) to 31 (top) as a bar of their colours,
// labelled in levels and dBm, beside the waterfall.
namespace level_legend {

// For the window's tooltip over the legend: the radio module's levels are not calibrated.
QString toolTip();

// The bar along the left of `area` (as tall as the waterfall), labels right of it, its
// title on the line above.
void paint(QPainter& painter, const QRect& area);

// Width the bar and its labels need.
int width(const QFontMetrics& metrics);

} // namespace level_legend
