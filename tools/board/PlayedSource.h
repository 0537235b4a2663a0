#pragma once

#include "SourceKind.h"

#include <QList>

#include <limits>

// Channels first to last, on the board's channels 1 to 80.
struct ChannelSpan {
    int first = 0;
    int last = 0;
};

inline constexpr double kForeverMs = std::numeric_limits<double>::infinity();

// A stretch of scene time, in milliseconds since the scene's first sweep began.
struct TimeSpan {
    double startMs = 0;
    double endMs = 0;
};

// What a scene plays, as a benchmark of the source list checks it: the kind, the channel of
// its plan (Wi-Fi, Zigbee; 0 for the others), the channels it occupies and when it is on air.
struct PlayedSource {
    SourceKind kind = SourceKind::Wideband;
    int planChannel = 0;
    QList<ChannelSpan> channels;
    QList<TimeSpan> times;
};
