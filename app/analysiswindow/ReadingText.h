#pragma once

#include <QLocale>
#include <QString>

struct PointerReading;
class SweepSequence;

// What lies under the pointer, for the window's reading line: the channel, its frequency, the
// level and its dBm, and over the waterfall the time of that row's sweep:
// "Canal 27 - 2.427 GHz - niveau 15 - -78.9 dBm - 14:05:12".
QString readingText(const PointerReading& reading, const SweepSequence& sweeps,
                    const QLocale& locale = QLocale());
