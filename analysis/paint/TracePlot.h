#pragma once

#include "ChannelLevels.h"
#include "TraceSet.h"

#include <QRect>

#include <vector>

class QPainter;

// The traces over the channels: level 0 at the plot's bottom edge, 31 at its top, channels
// across as in the waterfall. Values beyond 0..31 (damaged frames) are drawn at the edge.
namespace trace_plot {

inline constexpr double kPlotBottomLevel = 0.0;
inline constexpr double kPlotTopLevel = kTopLevel;

// y of a level inside the plot.
double yOf(const QRect& plot, double level);
// The pixel row holding that level, where grid lines, ticks and trace points go.
int rowOf(const QRect& plot, double level);

// The traces among `kinds` that the set shows, clipped to the plot; the ground and grid are
// LevelAxis's.
void paint(QPainter& painter, const QRect& plot, const TraceSet& traces, TraceKinds kinds);

// Where paint() would draw those traces, to the whole pixel: two sets with the same key
// look the same, so a picture of them can be kept until the key changes.
std::vector<qint64> pixelKey(const QRect& plot, const TraceSet& traces, TraceKinds kinds);

// A row of keys naming the shown traces in their colours, from the strip's left.
void paintKeys(QPainter& painter, const QRect& strip, TraceKinds shown);

} // namespace trace_plot
