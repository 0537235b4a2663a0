#pragma once

class QFontMetrics;
class QPainter;
class QRect;

// The traces' level scale: grid lines and levels at the plot's left, the same heights in
// whole dBm at its right, where the tick marks fall on round dBm values.
namespace level_axis {

// Grid lines inside the plot, drawn under the traces.
void paintGrid(QPainter& painter, const QRect& plot);
// Level labels right-aligned in `left`, dBm labels left-aligned in `right`, "Niveau" and
// "dBm" titles on the line above the plot.
void paintLabels(QPainter& painter, const QRect& plot, const QRect& left, const QRect& right);

// Width of the widest label on either side.
int labelWidth(const QFontMetrics& metrics);

} // namespace level_axis
