#pragma once

#include "LevelStatistics.h"
#include "SweepHistory.h"

// The statistics of the sweeps in the span: those of the history less than the span's
// length older than the newest sweep. Sweeps enter as they arrive and leave as time moves
// on, as the span shortens or as the history lets them go, one at a time: no change
// rescans the history.
class SpanStatistics {
public:
    SpanStatistics(const SweepHistory& history, qint64 lengthMs);

    void setLengthMs(qint64 lengthMs);

    // Call after every append to the history...
    void sweepAppended();
    // ...and before an append that pushes the history's oldest sweep out.
    void oldestLeaving();
    void clear();

    // Where the span starts in the history (the history's size when it is empty).
    qsizetype firstIndex() const;
    const LevelStatistics& statistics() const { return m_statistics; }

private:
    void leaveUntil(qint64 newestMs);
    bool inSpan(const Sweep& sweep, qint64 newestMs) const;

    const SweepHistory& m_history;
    qint64 m_lengthMs;
    qint64 m_firstSerial = 0; // the oldest sweep counted; all later ones in the history are
    LevelStatistics m_statistics;
};
