#include "TracePlot.h"

#include "ChannelAxis.h"
#include "PaintStyle.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace trace_plot {

namespace {

struct TraceLook {
    TraceKind kind;
    const char* name;
    QRgb colour;
    Qt::PenStyle style;
    int width;
    ChannelTrace TraceSet::*values; // none for the threshold, a single level
};

// In drawing order: the current frame last but the threshold, on top of the holds.
inline constexpr TraceLook kLooks[] = {
    {TraceKind::MinHold, "Minimum", paint_style::kMinHoldTrace, Qt::SolidLine, 1,
     &TraceSet::minHold},
    {TraceKind::MaxHold, "Maximum", paint_style::kMaxHoldTrace, Qt::SolidLine, 1,
     &TraceSet::maxHold},
    {TraceKind::Mean, "Moyenne", paint_style::kMeanTrace, Qt::SolidLine, 2, &TraceSet::mean},
    {TraceKind::Current, "Actuel", paint_style::kCurrentTrace, Qt::SolidLine, 1,
     &TraceSet::current},
    {TraceKind::Threshold, "Seuil", paint_style::kThresholdLine, Qt::DashLine, 1, nullptr},
};

// One polyline per run of channels that have a value: a channel without one breaks the line.
void paintTrace(QPainter& painter, const QRect& plot, const ChannelTrace& values)
{
    QPolygonF run;
    for (int channel = kFirstChannel; channel <= kLastChannel + 1; ++channel) {
        const std::optional<double> value =
            channel <= kLastChannel ? values[std::size_t(channel - kFirstChannel)] : std::nullopt;
        if (value) {
            run << QPointF(channel_axis::xOf(plot, channel), yOf(plot, *value));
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
    return plot.top() +
           (kPlotTopLevel - clamped) * (plot.height() - 1) / (kPlotTopLevel - kPlotBottomLevel);
}

std::optional<double> levelAt(const QRect& plot, int y)
{
    if (plot.height() < 2 || y < plot.top() || y > plot.bottom())
        return std::nullopt;
    return kPlotTopLevel -
           double(y - plot.top()) * (kPlotTopLevel - kPlotBottomLevel) / (plot.height() - 1);
}

void paint(QPainter& painter, const QRect& plot, const TraceSet& traces)
{
    painter.save();
    painter.setClipRect(plot);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TraceLook& look : kLooks) {
        if (!traces.shown.testFlag(look.kind))
            continue;
        painter.setPen(QPen(QColor::fromRgb(look.colour), look.width, look.style));
        if (look.values) {
            paintTrace(painter, plot, traces.*look.values);
        } else if (traces.threshold) {
            const double y = yOf(plot, *traces.threshold);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right() + 1, y));
        }
    }
    painter.restore();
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
        painter.setPen(QPen(QColor::fromRgb(look.colour), look.width, look.style));
        painter.drawLine(x, lineY, x + paint_style::kTraceKeyLength, lineY);
        x += paint_style::kTraceKeyLength + gap;
        const QString name = QString::fromUtf8(look.name);
        painter.setPen(QColor::fromRgb(paint_style::kText));
        painter.drawText(QRect(x, strip.top(), strip.right() - x, strip.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        x += metrics.horizontalAdvance(name) + 3 * gap;
    }
    painter.restore();
}

} // namespace trace_plot
