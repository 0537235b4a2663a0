#pragma once

#include "LevelStatistics.h"

#include <QLocale>
#include <QStringList>

// The statistics as tables for people, numbers in their locale; the same figures as the
// CSV tables that machines read.

// Per channel: frequency, frames, lowest and highest level, power mean in dBm and the share
// at or above the threshold.
QStringList channelTableText(const LevelStatistics& statistics, int threshold,
                             const QLocale& locale = QLocale());

// Per band: name, frequencies, occupancy, power mean and highest level in dBm.
QStringList bandTableText(const LevelStatistics& statistics, int threshold,
                          const QLocale& locale = QLocale());

// "Canal Wi-Fi le plus calme : 13 (2,1 %)".
QString quietestWifiText(const LevelStatistics& statistics, int threshold,
                         const QLocale& locale = QLocale());
