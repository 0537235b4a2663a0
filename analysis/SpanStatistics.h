#pragma once

#include "LevelStatistics.h"
#include "SweepHistory.h"

#include <QList>

// The statistics of the history's sweeps in a stretch of time that ends now: those less than
// its length older than now, and none from before its last restart. Sweeps enter as the
// history takes them and leave as time moves on, as the stretch shortens or as the history
// lets them go, one at a time: no change rescans the history. The model keeps two: the
// span's, and the holds (the span's since the last "Remise à zéro").
class SpanStatistics {
public:
    SpanStatistics(const SweepHistory& history, qint64 lengthMs);

    void setLengthMs(qint64 lengthMs);
    // The history took its newest sweep and let go of `departed` (its append's answer).
    void appended(const QList<Sweep>& departed);
    // The stretch ends at nowMs from now on; it never moves back.
    void moveTo(qint64 nowMs);
    // Only the sweeps the history takes from now on count: the stretch starts afresh.
    void restart();
    // The history started over.
    void clear();

    // The end of the stretch: the newest sweep's time, or later when moved on.
    qint64 nowMs() const { return m_nowMs; }
    // Where the stretch starts in the history (the history's size when it is empty).
    qsizetype firstIndex() const;
    const LevelStatistics& statistics() const { return m_statistics; }

private:
    bool inStretch(const Sweep& sweep) const { return m_nowMs - sweep.timeMs < m_lengthMs; }
    void leaveOld();

    const SweepHistory& m_history;
    qint64 m_lengthMs;
    qint64 m_nowMs = 0;
    qint64 m_floorSerial = 0; // no sweep before this one counts
    qint64 m_firstSerial = 0; // the oldest counted; all later ones in the history are
    LevelStatistics m_statistics;
};
