/*
 * Draws the level scale of the trace plot: grid and frame inside it, then level labels on the
 * left, dBm labels on the right and a title over both. Ticks and grid lines get their heights from
 * trace_plot::rowOf(), with dBm values turned into levels first, so the two scales share the same
 * rows. The side strips need the width labelWidth() gives, measured in the painter's font.
 */
#include "LevelAxis.h"

#include "PaintStyle.h"
#include "TracePlot.h"
#include "TraceSet.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace level_axis {

namespace {

inline constexpr int kLevelStep = 5;
// Round dBm values within levels 0..31 (-124.7 to -30 dBm).
inline constexpr int kLowestDbmTick = -120;
inline constexpr int kHighestDbmTick = -40;
inline constexpr int kDbmStep = 20; // 6.5 levels, so these fit wherever the levels do

// Every label step or every second one, whichever leaves room for the text.
int labelSpread(const QRect& plot, int lineHeight)
{
    const double pixelsPerStep = (plot.height() - 1) * kLevelStep / trace_plot::kPlotTopLevel;
    return pixelsPerStep >= lineHeight ? 1 : 2;
}

QString dbmText(int dbm)
{
    return QStringLiteral("%1 dBm").arg(dbm);
}

QRect lineAround(const QRect& strip, int y, int lineHeight)
{
    return QRect(strip.left(), y - lineHeight / 2, strip.width(), lineHeight);
}

} // namespace

void paintGrid(QPainter& painter, const QRect& plot)
{
    painter.save();
    painter.setPen(QColor::fromRgb(paint_style::kGridLine));
    for (int level = kLevelStep; level < trace_plot::kPlotTopLevel; level += kLevelStep) {
        const int y = trace_plot::rowOf(plot, level);
        painter.drawLine(plot.left(), y, plot.right(), y);
    }
    painter.setPen(QColor::fromRgb(paint_style::kAxisLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect() with a one-pixel pen covers one pixel more than the width and height given, so
    // the rectangle is shrunk to keep the frame on the plot's own last row and column.
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    painter.restore();
}

void paintLabels(QPainter& painter, const QRect& plot, const QRect& left, const QRect& right)
{
    painter.save();
    const int lineHeight = painter.fontMetrics().height();
    const int tick = paint_style::kTickLength;
    painter.setPen(QColor::fromRgb(paint_style::kText));
    const int spread = labelSpread(plot, lineHeight);
    for (int level = 0; level <= trace_plot::kPlotTopLevel; level += spread * kLevelStep) {
        const int y = trace_plot::rowOf(plot, level);
        painter.drawLine(plot.left() - tick, y, plot.left() - 1, y);
        painter.drawText(lineAround(left, y, lineHeight).adjusted(0, 0, -tick - 2, 0),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(level));
    }
    // The four steps from -120 to -40 divide by either spread: 1 labels all five values, 2 leaves
    // -120, -80 and -40.
    for (int dbm = kLowestDbmTick; dbm <= kHighestDbmTick; dbm += spread * kDbmStep) {
        const int y = trace_plot::rowOf(plot, levelOfDbm(dbm));
        painter.drawLine(plot.right() + 1, y, plot.right() + tick, y);
        painter.drawText(lineAround(right, y, lineHeight).adjusted(tick + 2, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, dbmText(dbm));
    }
    const int titleTop = plot.top() - lineHeight - lineHeight / 2;
    painter.drawText(QRect(left.left(), titleTop, left.width(), lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Niveau"));
    painter.drawText(QRect(right.left(), titleTop, right.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("dBm"));
    painter.restore();
}

int labelWidth(const QFontMetrics& metrics)
{
    // The tick length plus 2 is the inset paintLabels() gives its text, so the two change
    // together.
    return paint_style::kTickLength + 2 +
           std::max({metrics.horizontalAdvance(QStringLiteral("Niveau")),
                     metrics.horizontalAdvance(QStringLiteral("30")),
                     metrics.horizontalAdvance(dbmText(kLowestDbmTick))});
}

} // namespace level_axis
