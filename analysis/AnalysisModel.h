#pragma once

#include "LevelStatistics.h"
#include "SourceTracker.h"
#include "SpanChoice.h"
#include "SpanStatistics.h"
#include "SweepHistory.h"

#include <QByteArrayView>

// The level of threshold line N°1 when the program starts.
inline constexpr int kStartThreshold = 17;

// Everything the analysis keeps live, fed one frame line at a time: the history, the holds
// over the span since the last reset, the statistics of the span and the sources heard at or
// above the threshold. Each sweep updates them all in a few microseconds; nothing is recomputed
// from the whole history when a view paints.
//
// The span is a stretch of time that ends now: the newest sweep's time, or the clock's when
// the window moves it on (moveTo()), so that a board gone silent leaves the span as the
// waterfall shows it. The table, the sources, the exports and the holds all cover it, so the
// picture and the numbers speak of the same minutes. The holds (max, min, mean) are the span's
// since the last "Remise à zéro": a reset makes them start afresh, and they never reach back
// before it, not even when a longer span is chosen.
class AnalysisModel {
public:
    explicit AnalysisModel(qsizetype historyCapacity = SweepHistory::kCapacity);

    // One frame line as the link delivered it (without its LF), and when it ended.
    void addFrameLine(QByteArrayView line, qint64 timeMs);
    void addSweep(const Sweep& sweep);
    // The clock moved on without a sweep: what is now older than the span leaves it, and a
    // source unheard for more than its gap ends. Time never goes back.
    void moveTo(qint64 nowMs);
    // No sweep will come (a file ended): its last sources end with their last sweep.
    void finish();

    int threshold() const { return m_threshold; }
    void setThreshold(int level);
    SpanChoice span() const { return m_span; }
    void setSpan(SpanChoice span);
    void resetHolds();
    void clear(); // a new input: history, holds, span and sources start over

    const SweepHistory& history() const { return m_history; }
    // Where the span ends.
    qint64 nowMs() const { return m_spanStatistics.nowMs(); }
    bool isFinished() const { return m_finished; }
    // Max, min and mean per channel over the span since the last reset (use
    // channel(k, threshold())).
    const LevelStatistics& holds() const { return m_holds.statistics(); }
    const LevelStatistics& spanStatistics() const { return m_spanStatistics.statistics(); }
    qsizetype spanFirstIndex() const { return m_spanStatistics.firstIndex(); }

    // The sources over the kept history, the last heard first; found again from the history
    // after the threshold moved, at the first call.
    QList<Source> sources() const;
    // Those heard within the span.
    QList<Source> sourcesInSpan() const;

private:
    const SourceTracker& upToDateSources() const;

    SweepHistory m_history;
    SpanChoice m_span = SpanChoice::OneMinute;
    SpanStatistics m_spanStatistics;
    SpanStatistics m_holds;
    int m_threshold = kStartThreshold;
    bool m_finished = false;
    // Rebuilt lazily: dragging the threshold line must not replay an hour at each step.
    mutable SourceTracker m_sources{kStartThreshold};
    mutable bool m_sourcesStale = false;
};
