#pragma once

#include <QLocale>
#include <QString>

struct PointerReading;
class SweepSequence;
struct TraceSet;

// What lies under the pointer, for the window's reading line: the channel and its frequency;
// over the waterfall the level, its dBm and the time of that row's sweep,
// "Canal 27 - 2.427 GHz - niveau 15 - -78.9 dBm - 14:05:12"; over the traces the shown
// traces' values at that channel, "Canal 27 - 2.427 GHz - Actuel 15 (-78.9 dBm) - ...".
QString readingText(const PointerReading& reading, const SweepSequence& sweeps,
                    const TraceSet& traces, const QLocale& locale = QLocale());
