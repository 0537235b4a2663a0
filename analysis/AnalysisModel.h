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
// since the last reset, the statistics of the span and the sources heard at or above the
// threshold. Each sweep updates them all in a few microseconds; nothing is recomputed from
// the whole history when a view paints.
//
// The holds (max, min, mean) run since the last "Remise à zéro" or since the history
// began, not over the span: a hold is there to catch what happened while nobody watched,
// and one that forgets a burst after a minute would miss exactly that.
class AnalysisModel {
public:
    explicit AnalysisModel(qsizetype historyCapacity = SweepHistory::kOneHourCapacity);

    // One frame line as the link delivered it (without its LF), and when it ended.
    void addFrameLine(QByteArrayView line, qint64 timeMs);
    void addSweep(const Sweep& sweep);

    int threshold() const { return m_threshold; }
    void setThreshold(int level);
    SpanChoice span() const { return m_span; }
    void setSpan(SpanChoice span);
    void resetHolds();
    void clear(); // a new input: history, holds, span and sources start over

    const SweepHistory& history() const { return m_history; }
    // Max, min and mean per channel since the last reset (use channel(k, threshold())).
    const LevelStatistics& holds() const { return m_holds; }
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
    LevelStatistics m_holds;
    SpanChoice m_span = SpanChoice::OneMinute;
    SpanStatistics m_spanStatistics;
    int m_threshold = kStartThreshold;
    // Rebuilt lazily: dragging the threshold line must not replay an hour at each step.
    mutable SourceTracker m_sources{kStartThreshold};
    mutable bool m_sourcesStale = false;
};
