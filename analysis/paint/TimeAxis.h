#pragma once

#include <QString>

class QFontMetrics;
class QPainter;
class QRect;
class WaterfallImage;

// The waterfall's clock: the time of the rows at regular heights, right-aligned in a strip
// left of the waterfall, newest at the top.
namespace time_axis {

// Clock text of a sweep's time, in the program's time format.
QString clockText(qint64 timeMs);

// "Heure" on the line above the strip.
void paintTitle(QPainter& painter, const QRect& plot, const QRect& strip);
// The clock texts, which move with the rows.
void paintLabels(QPainter& painter, const QRect& plot, const QRect& strip,
                 const WaterfallImage& waterfall);

// Width of a clock text.
int labelWidth(const QFontMetrics& metrics);

} // namespace time_axis
