/*
 * Draws the source's channel edges and the networks' brackets over either plot, turning channels
 * into pixels through one rounding helper. Both paint functions clip to their plot, draw the
 * source first and the brackets over it, then restore the painter. Lanes stack upwards from the
 * waterfall's bottom and downwards from the traces' top. The strip to repaint is measured with the
 * caller's font metrics, which have to match the painter's font for it to cover the brackets.
 */
#include "DiagnosisMarks.h"

#include "ChannelAxis.h"
#include "NetworksInReach.h"
#include "PaintStyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace diagnosis_marks {

namespace {

inline constexpr int kEdgeWidth = 2;   // pixels of the source's edges
inline constexpr int kLanePadding = 4; // pixels of a lane beside its text line
inline constexpr int kTextMargin = 2;  // pixels between a box's side and its text
// A bracket narrower than this, in a small picture, is left out.
inline constexpr int kNarrowestBracket = 8;

int laneHeight(const QFontMetrics& metrics)
{
    return metrics.height() + kLanePadding;
}

// Ranges that meet share one rounded boundary. In a plot 800 pixels wide from x 0, channel 10 runs
// from 9.5 to 10.5, which gives 90 and 100; callers take 1 off the right one, so it fills 90 to 99
// and channel 11 starts at 100.
int xAt(const QRect& plot, double channel)
{
    return int(std::lround(channel_axis::xOf(plot, channel)));
}

// A bracket in its lane: a box, a line along its bottom with ticks up at both ends, the
// networks' names above the line.
void paintBracket(QPainter& painter, const QRect& plot, const QRect& lane,
                  const NetworkBracket& bracket)
{
    const int left = std::max(plot.left(), xAt(plot, bracket.centreChannel - kNetworkHalfWidth));
    const int right =
        std::min(plot.right(), xAt(plot, bracket.centreChannel + kNetworkHalfWidth) - 1);
    // Both sides were cut to the plot above, so a network wholly outside it comes out with a width
    // of zero or less and is dropped here too.
    if (right - left + 1 < kNarrowestBracket)
        return;
    const QRect box(left, lane.top(), right - left + 1, lane.height());
    painter.fillRect(box, QColor::fromRgba(paint_style::kNetworkBox));
    painter.setPen(QColor::fromRgb(paint_style::kNetworkMark));
    const int lineY = box.bottom() - 1;
    painter.drawLine(left, lineY, right, lineY);
    painter.drawLine(left, lineY, left, lineY - paint_style::kTickLength);
    painter.drawLine(right, lineY, right, lineY - paint_style::kTickLength);
    const QRect text = box.adjusted(kTextMargin, 0, -kTextMargin, -kLanePadding / 2);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(bracket.label, Qt::ElideRight, text.width()));
}

// The source's channels' columns, from top to bottom of the plot.
QRect sourceColumns(const QRect& plot, const ChannelRange& source)
{
    const int left = xAt(plot, source.first - 0.5);
    const int right = xAt(plot, source.last + 0.5) - 1;
    return QRect(left, plot.top(), right - left + 1, plot.height());
}

void paintSourceEdges(QPainter& painter, const QRect& plot, const ChannelRange& source)
{
    const QColor edge = QColor::fromRgb(paint_style::kSourceEdge);
    const QRect columns = sourceColumns(plot, source);
    painter.fillRect(QRect(columns.left(), columns.top(), kEdgeWidth, columns.height()), edge);
    // QRect::right() is the last pixel inside, hence the + 1: a right side of 99 puts the edge on
    // 98 and 99.
    painter.fillRect(
        QRect(columns.right() - kEdgeWidth + 1, columns.top(), kEdgeWidth, columns.height()), edge);
}

} // namespace

QRect waterfallBracketStrip(const QRect& area, const DiagnosisMarks& marks,
                            const QFontMetrics& metrics)
{
    // Capped so that many lanes in a low area don't push the strip above its top.
    const int height = std::min(area.height(), laneCount(marks.networks) * laneHeight(metrics));
    return QRect(area.left(), area.top() + area.height() - height, area.width(), height);
}

void paintOnWaterfall(QPainter& painter, const QRect& area, const DiagnosisMarks& marks)
{
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    for (const ChannelRange& channels : marks.source)
        paintSourceEdges(painter, area, channels);
    const int height = laneHeight(painter.fontMetrics());
    for (const NetworkBracket& bracket : marks.networks) {
        // One past the lane's last row: in an area of rows 0 to 399 with lanes 20 high, lane 0
        // takes 380 to 399 and lane 1 takes 360 to 379.
        const int bottom = area.top() + area.height() - bracket.lane * height;
        paintBracket(painter, area, QRect(area.left(), bottom - height, area.width(), height),
                     bracket);
    }
    painter.restore();
}

void paintOnTraces(QPainter& painter, const QRect& plot, const DiagnosisMarks& marks)
{
    painter.save();
    painter.setClipRect(plot, Qt::IntersectClip);
    for (const ChannelRange& channels : marks.source) {
        // Shaded before the edges are drawn, so the shade doesn't tint them.
        painter.fillRect(sourceColumns(plot, channels),
                         QColor::fromRgba(paint_style::kSourceShade));
        paintSourceEdges(painter, plot, channels);
    }
    const int height = laneHeight(painter.fontMetrics());
    for (const NetworkBracket& bracket : marks.networks)
        paintBracket(painter, plot,
                     QRect(plot.left(), plot.top() + bracket.lane * height, plot.width(), height),
                     bracket);
    painter.restore();
}

} // namespace diagnosis_marks
