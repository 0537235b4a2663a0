#pragma once

#include "Bands.h"
#include "LevelStatistics.h"

#include <QtTest>

// Two sets of statistics say the same of every channel and band, at a low, the usual and a high
// threshold (running ones against those counted afresh, a replay against a direct read).
inline void compareStatistics(const LevelStatistics& actual, const LevelStatistics& expected)
{
    QCOMPARE(actual.sweepCount(), expected.sweepCount());
    for (int threshold : {1, 17, 25}) {
        for (int k = kFirstChannel; k <= kLastChannel; ++k) {
            const ChannelSummary a = actual.channel(k, threshold);
            const ChannelSummary b = expected.channel(k, threshold);
            QCOMPARE(a.sweeps, b.sweeps);
            QCOMPARE(a.lowestLevel, b.lowestLevel);
            QCOMPARE(a.highestLevel, b.highestLevel);
            QCOMPARE(a.abovePercent, b.abovePercent);
        }
        for (std::size_t b = 0; b < allBands().size(); ++b) {
            QCOMPARE(actual.band(b, threshold).sweeps, expected.band(b, threshold).sweeps);
            QCOMPARE(actual.band(b, threshold).occupancyPercent,
                     expected.band(b, threshold).occupancyPercent);
            QCOMPARE(actual.band(b, threshold).highestLevel,
                     expected.band(b, threshold).highestLevel);
        }
    }
}
