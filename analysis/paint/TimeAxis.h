#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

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

// Heights from the plot's top that carry a label: every four lines from the top row.
std::vector<int> labelHeights(int plotHeight, int lineHeight);
// The time shown at a height: its row's newest sweep; none below the rows reached.
std::optional<qint64> labelTime(const QRect& plot, int y, const WaterfallImage& waterfall);
// Where the label at a height goes, its tick included.
QRect labelArea(const QRect& plot, const QRect& strip, int y, int lineHeight);
void paintLabel(QPainter& painter, const QRect& plot, const QRect& strip, int y, qint64 timeMs);
// Every label.
void paintLabels(QPainter& painter, const QRect& plot, const QRect& strip,
                 const WaterfallImage& waterfall);

// Width of a clock text.
int labelWidth(const QFontMetrics& metrics);

} // namespace time_axis
