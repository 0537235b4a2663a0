#pragma once

#include "LogRecords.h"

#include <QList>

// How a recorded log is played back: at the pace of its time stamps, or as fast as the line
// allows.
enum class ReplayPace { Stamps, Line };

inline constexpr qint64 kLongestReplayGapMs = 10000; // a log paused for hours replays at once

// When each record goes on the line at the pace of the time stamps, in milliseconds after the
// first record. Records that share one stamp are spread evenly over its second (stamps hold
// whole seconds while the program reads several times a second). A stamp that cannot be read,
// or goes back in time, counts as the one before; a time without a date that goes back by
// more than 12 hours has passed midnight; gaps are cut to kLongestReplayGapMs.
QList<qint64> replayTimesMs(const QList<LogRecord>& records);
