#include "MarkerPlot.h"

#include "ChannelAxis.h"
#include "MarkerText.h"
#include "PaintStyle.h"
#include "TracePlot.h"

#include <QPainter>
#include <QPolygonF>

namespace marker_plot {

namespace {

void paintMarker(QPainter& painter, const QRect& plot, const Marker& marker, double level,
                 bool selected)
{
    using namespace paint_style;
    // Pixel centres, as the traces' own points.
    const QPointF tip(channel_axis::pixelOf(plot, marker.channel) + 0.5,
                      trace_plot::rowOf(plot, level) + 0.5);
    const int lineHeight = painter.fontMetrics().height();
    const bool below = tip.y() - kMarkerHeight - lineHeight < plot.top();
    const double base = below ? tip.y() + kMarkerHeight : tip.y() - kMarkerHeight;
    painter.setPen(QColor::fromRgb(kMarkerEdge));
    painter.setBrush(QColor::fromRgb(selected ? kSelectedMarker : kMarker));
    painter.drawPolygon(QPolygonF(QList<QPointF>{
        tip, {tip.x() - kMarkerHalfWidth, base}, {tip.x() + kMarkerHalfWidth, base}}));
    const QRectF label(tip.x() - 2 * lineHeight, below ? base : base - lineHeight, 4 * lineHeight,
                       lineHeight);
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(label, Qt::AlignCenter, markerName(marker.number));
}

} // namespace

void paint(QPainter& painter, const QRect& plot, const TraceSet& traces, const MarkerSet& markers)
{
    painter.save();
    painter.setClipRect(plot, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Marker& marker : markers.markers()) {
        if (const std::optional<double> level = levelOf(marker, traces))
            paintMarker(painter, plot, marker, *level, marker.number == markers.selected());
    }
    painter.restore();
}

} // namespace marker_plot
