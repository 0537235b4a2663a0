#pragma once

#include "TraceSet.h"

#include <optional>
#include <vector>

// Channels a new peak keeps from every marker already placed: closer, it is the same signal.
inline constexpr int kPeakSpacing = 3;

// The highest peak of a trace whose every channel lies at least kPeakSpacing channels from each
// of `taken`. A peak is a local maximum: a channel, or a run of neighbouring channels at one
// level, higher than the channels on both sides of it (the band's edges and channels without
// a value count as lower); it is named by the lowest channel of its run. Among peaks of one
// level the lowest channel comes first. With nothing taken this is the trace's highest channel.
// None when no peak is left.
std::optional<int> highestPeak(const ChannelTrace& trace, const std::vector<int>& taken = {});
