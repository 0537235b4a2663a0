#pragma once

#include "LevelStatistics.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The statistics as semicolon-separated tables for files and machines: keys in English,
// a point as decimal separator whatever the locale, percentages with one decimal and dBm
// with two, LF line ends. A field with no value (a channel or band no sweep reached) is
// left empty.

// "frequency;frames;min;max;mean_dbm;above_pct", then one row per channel 2.401 to 2.480.
QByteArray channelTableCsv(const LevelStatistics& statistics, int threshold);

// "band;channels;occupancy_pct;mean_dbm;max_dbm", then one row per band of allBands(), its
// channels written first-last ("27-47").
QByteArray bandTableCsv(const LevelStatistics& statistics, int threshold);

// Writes the band table through a temporary file that then replaces the file. Returns the
// message for the user, in French, on failure.
std::optional<QString> saveBandTable(const QString& path, const LevelStatistics& statistics,
                                     int threshold);
