#pragma once

#include "MarkerSet.h"

#include <QRect>

class QPainter;

// The markers on the traces plot: a triangle whose tip lies on the marker's trace value at its
// channel, its number beside it (above, or below when the top of the plot is too near; a line
// further where another number lies), the selected one in a colour of its own. A marker whose
// trace has no value there is not drawn; one on a hidden trace is, since it still reads it.
// Clipped to the plot.
namespace marker_plot {

void paint(QPainter& painter, const QRect& plot, const TraceSet& traces, const MarkerSet& markers);

} // namespace marker_plot
