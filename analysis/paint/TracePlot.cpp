/*
 * Draws level traces across the channels, and the keys that name them. kLooks drives paint(),
 * pixelKey() and paintKeys(), so the order of the traces agrees among them. Levels become pixel
 * rows through rowOf() in both paint() and pixelKey(); a change to how paint() places points has
 * to be made in the key too, or a kept picture would go stale unnoticed.
 */
#include "TracePlot.h"

#include "ChannelAxis.h"
#include "PaintStyle.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace trace_plot {

namespace {

struct TraceLook {
    TraceKind kind;
    QRgb colour;
    Qt::PenStyle style;
};

// In drawing order: the holds, the current frame over them, the threshold over all. Every
// pen is one pixel wide: a wider antialiased line over a jagged trace costs milliseconds.
inline constexpr TraceLook kLooks[] = {
    {TraceKind::MinHold, paint_style::kMinHoldTrace, Qt::SolidLine},
    {TraceKind::MaxHold, paint_style::kMaxHoldTrace, Qt::SolidLine},
    {TraceKind::Mean, paint_style::kMeanTrace, Qt::SolidLine},
    {TraceKind::Current, paint_style::kCurrentTrace, Qt::SolidLine},
    {TraceKind::Threshold, paint_style::kThresholdLine, Qt::DashLine},
};

// Marks a missing level in pixelKey(), far from the rows rowOf() gives for a plot.
inline constexpr int kNoPoint = std::numeric_limits<int>::min();

// The middle of the pixel a value falls in: level lines come out one pixel thick and
// exactly in their colour, and pixelKey() describes what is drawn.
QPointF pointOf(const QRect& plot, int channel, double level)
{
    return QPointF(channel_axis::pixelOf(plot, channel) + 0.5, rowOf(plot, level) + 0.5);
}

// One polyline per run of channels that have a value: a channel without one breaks the line.
void paintTrace(QPainter& painter, const QRect& plot, const ChannelTrace& values)
{
    QPolygonF run;
    // Runs one step past the last channel, where the value is always missing, so that the last run
    // is drawn as well. Values on channels 1 to 3 and 5 give one line of three points and a dot.
    for (int channel = kFirstChannel; channel <= kLastChannel + 1; ++channel) {
        const std::optional<double> value =
            channel <= kLastChannel ? values[std::size_t(channel - kFirstChannel)] : std::nullopt;
        if (value) {
            run << pointOf(plot, channel, *value);
            continue;
        }
        if (run.size() == 1)
            painter.drawPoint(run.first());
        else if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    }
}

} // namespace

double yOf(const QRect& plot, double level)
{
    const double clamped = std::clamp(level, kPlotBottomLevel, kPlotTopLevel);
    // height() - 1 puts level 0 on the plot's last pixel row rather than below it: in a plot 311
    // high from y 0, level 31 is at 0, level 21 at 100 and level 0 at 310.
    return plot.top() +
           (kPlotTopLevel - clamped) * (plot.height() - 1) / (kPlotTopLevel - kPlotBottomLevel);
}

int rowOf(const QRect& plot, double level)
{
    return int(std::lround(yOf(plot, level)));
}

void paint(QPainter& painter, const QRect& plot, const TraceSet& traces, TraceKinds kinds)
{
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TraceLook& look : kLooks) {
        if (!(traces.shown & kinds).testFlag(look.kind))
            continue;
        painter.setPen(QPen(QColor::fromRgb(look.colour), 1, look.style));
        if (const ChannelTrace* values = valuesOf(traces, look.kind)) {
            paintTrace(painter, plot, *values);
        } else if (traces.threshold) {
            // No values by channel here: a single level, drawn right across. right() is the last
            // pixel inside the plot, so 1 more reaches its outer edge.
            const double y = rowOf(plot, *traces.threshold) + 0.5;
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + 1, y));
        }
    }
    painter.restore();
}

std::vector<qint64> pixelKey(const QRect& plot, const TraceSet& traces, TraceKinds kinds)
{
    const auto heightOf = [&plot](const std::optional<double>& level) {
        return level ? rowOf(plot, *level) : kNoPoint;
    };
    // The kinds come first, so that different traces at the same heights do not share a key. Only
    // rows follow, not the plot's left edge or width, so keys compare only for the same plot.
    std::vector<qint64> key{(traces.shown & kinds).toInt()};
    for (const TraceLook& look : kLooks) {
        if (!(traces.shown & kinds).testFlag(look.kind))
            continue;
        const ChannelTrace* values = valuesOf(traces, look.kind);
        if (!values) {
            key.push_back(heightOf(traces.threshold));
            continue;
        }
        for (const std::optional<double>& level : *values)
            key.push_back(heightOf(level));
    }
    return key;
}

void paintKeys(QPainter& painter, const QRect& strip, TraceKinds shown)
{
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const int lineY = strip.center().y();
    int x = strip.left();
    for (const TraceLook& look : kLooks) {
        if (!shown.testFlag(look.kind))
            continue;
        painter.setPen(QPen(QColor::fromRgb(look.colour), 1, look.style));
        painter.drawLine(x, lineY, x + paint_style::kTraceKeyLength, lineY);
        x += paint_style::kTraceKeyLength + gap;
        const QString caption = traceName(look.kind);
        painter.setPen(QColor::fromRgb(paint_style::kText));
        // The text gets what is left of the strip, so a caption running past its right end is cut
        // off there.
        painter.drawText(QRect(x, strip.top(), strip.right() - x, strip.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, caption);
        x += metrics.horizontalAdvance(caption) + 3 * gap;
    }
    painter.restore();
}

} // namespace trace_plot
