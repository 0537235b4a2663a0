#pragma once

#include <QRect>

#include <optional>

// Where the channels lie across a plot: channel k owns the k-th of 80 equal columns of the
// plot's width. The waterfall and the traces both place channels through these functions,
// so they line up when stacked with the same left and width.
namespace channel_axis {

// Pixel where channel's column starts, from the plot's left; channel 81 gives the width.
int columnStart(int plotWidth, int channel);

// The channel whose column holds x; none left or right of the plot.
std::optional<int> channelAt(const QRect& plot, int x);

// x of a place on the axis in channel units: 1.0 is the middle of channel 1's column, 0.5
// the plot's left edge, 80.5 its right edge.
double xOf(const QRect& plot, double channel);
// The pixel in the middle of a channel's column, where its tick and trace points go.
int pixelOf(const QRect& plot, int channel);

} // namespace channel_axis
