/*
 * Draws a marker as a triangle whose tip sits at its level on the traces, with its number beyond
 * the base. paint() walks the markers in their order and collects the boxes of the numbers drawn
 * so far, and a new number is moved away from those. Earlier markers thus keep their places and
 * later ones give way.
 */
#include "MarkerPlot.h"

#include "ChannelAxis.h"
#include "MarkerText.h"
#include "PaintStyle.h"
#include "TracePlot.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace marker_plot {

namespace {

// The number's box beside the triangle's base, moved a line further from the tip while it would
// cover a number already drawn: markers a channel apart keep readable numbers.
QRectF labelBox(const QFontMetrics& metrics, const QString& name, QPointF tip, double base,
                bool below, const std::vector<QRectF>& drawn)
{
    const double width = metrics.horizontalAdvance(name) + 2;
    const double step = below ? metrics.height() : -metrics.height();
    QRectF box(tip.x() - width / 2, below ? base : base - metrics.height(), width,
               metrics.height());
    // Boxes that just touch don't count as overlapping, so one step of a text height clears a box
    // at the same height. The moves are bounded: after the last one the box is used where it
    // stands.
    for (int moves = 0; moves < MarkerSet::kMaxMarkers; ++moves) {
        if (std::none_of(drawn.begin(), drawn.end(),
                         [&box](const QRectF& other) { return other.intersects(box); }))
            break;
        box.translate(0, step);
    }
    return box;
}

QRectF paintMarker(QPainter& painter, const QRect& plot, const Marker& marker, double level,
                   bool selected, const std::vector<QRectF>& drawn)
{
    using namespace paint_style;
    // Pixel centres, as the traces' own points.
    const QPointF tip(channel_axis::pixelOf(plot, marker.channel) + 0.5,
                      trace_plot::rowOf(plot, level) + 0.5);
    const QFontMetrics metrics = painter.fontMetrics();
    // Without room above the tip for both triangle and number, both go under it, where the clip at
    // the plot's top doesn't cut them.
    const bool below = tip.y() - kMarkerHeight - metrics.height() < plot.top();
    const double base = below ? tip.y() + kMarkerHeight : tip.y() - kMarkerHeight;
    painter.setPen(QColor::fromRgb(kMarkerEdge));
    painter.setBrush(QColor::fromRgb(selected ? kSelectedMarker : kMarker));
    painter.drawPolygon(QPolygonF(QList<QPointF>{
        tip, {tip.x() - kMarkerHalfWidth, base}, {tip.x() + kMarkerHalfWidth, base}}));
    const QString name = markerName(marker.number);
    const QRectF label = labelBox(metrics, name, tip, base, below, drawn);
    painter.setPen(QColor::fromRgb(kText));
    painter.drawText(label, Qt::AlignCenter, name);
    return label;
}

} // namespace

void paint(QPainter& painter, const QRect& plot, const TraceSet& traces, const MarkerSet& markers)
{
    painter.save();
    painter.setClipRect(plot, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<QRectF> labels;
    for (const Marker& marker : markers.markers()) {
        // A marker without a level in these traces is skipped and reserves no box. paintMarker()
        // has finished reading the labels before push_back() changes them.
        if (const std::optional<double> level = levelOf(marker, traces))
            labels.push_back(paintMarker(painter, plot, marker, *level,
                                         marker.number == markers.selected(), labels));
    }
    painter.restore();
}

} // namespace marker_plot
