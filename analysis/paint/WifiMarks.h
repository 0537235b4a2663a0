#pragma once

#include <QString>

#include <array>

class QPainter;
class QRect;

// Wi-Fi channels 1, 6 and 11 marked where the main window's diagram draws its band lines
// and captions, so that both windows show the bands at the same places.
namespace wifi_marks {

struct Mark {
    QString caption;
    double from; // channel units of channel_axis::xOf
    double to;
};

const std::array<Mark, 3>& marks();

// Above a plot: a bracket over each band with its caption above it, in `strip`.
void paintCaptions(QPainter& painter, const QRect& plot, const QRect& strip);
// Across a plot: a dashed line at each band edge inside the plot.
void paintEdges(QPainter& painter, const QRect& plot);

} // namespace wifi_marks
