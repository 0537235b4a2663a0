#pragma once

#include "ChannelLevels.h"
#include "Sweep.h"

#include <QFlags>
#include <QString>

#include <array>
#include <optional>

class LevelStatistics;

// One value per channel, index 0 for channel 1; empty where the trace has no value.
using ChannelTrace = std::array<std::optional<double>, kLastChannel>;

enum class TraceKind {
    Current = 0x1,
    MaxHold = 0x2,
    MinHold = 0x4,
    Mean = 0x8,
    Threshold = 0x10,
};
Q_DECLARE_FLAGS(TraceKinds, TraceKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TraceKinds)

// What the traces plot draws. Every value is a level, fractional where averaged: the plot's
// own unit, so the painter converts nothing (the mean arrives in dBm: see levelOfDbm).
struct TraceSet {
    ChannelTrace current{};
    ChannelTrace maxHold{};
    ChannelTrace minHold{};
    ChannelTrace mean{};
    std::optional<double> threshold;
    TraceKinds shown =
        TraceKind::Current | TraceKind::MaxHold | TraceKind::Mean | TraceKind::Threshold;
};

// The traces in the order readouts list them.
inline constexpr TraceKind kTraceKinds[] = {TraceKind::Current, TraceKind::MaxHold,
                                            TraceKind::MinHold, TraceKind::Mean,
                                            TraceKind::Threshold};

// What the keys, the switches and the readouts call a trace.
QString traceName(TraceKind kind);

// A trace's values; none for the threshold, which is one level over every channel.
const ChannelTrace* valuesOf(const TraceSet& traces, TraceKind kind);

// What a trace shows at a channel, the threshold included; none where it has no value or
// outside the band.
std::optional<double> valueAt(const TraceSet& traces, TraceKind kind, int channel);

// The levels a sweep gave, as a trace.
ChannelTrace traceOf(const Sweep& sweep);

// Max hold, min hold and mean from statistics over sweeps: the window's holds since the last
// reset, or a whole recording's for the companion's picture.
void setHolds(TraceSet& traces, const LevelStatistics& statistics);

// The level whose power is `dbm`: the inverse of levelDbm(), for the power mean.
double levelOfDbm(double dbm);
