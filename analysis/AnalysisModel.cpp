/*
 * Feeds each sweep to the history, then to the span statistics, the holds and the source tracker,
 * which all follow what the history keeps. A threshold change only marks the tracker stale; the
 * next request for sources replays the history into a new one.
 */
#include "AnalysisModel.h"

AnalysisModel::AnalysisModel(qsizetype historyCapacity)
    : m_history(historyCapacity), m_spanStatistics(m_history, spanLengthMs(m_span)),
      m_holds(m_history, spanLengthMs(m_span))
{
}

void AnalysisModel::addFrameLine(QByteArrayView line, qint64 timeMs)
{
    addSweep(sweepFromFrameLine(line, timeMs));
}

void AnalysisModel::addSweep(const Sweep& sweep)
{
    const QList<Sweep> departed = m_history.append(sweep);
    m_spanStatistics.appended(departed);
    m_holds.appended(departed);
    m_finished = false;
    // A stale tracker is left alone, since the rebuild will replay this sweep from the history.
    if (!m_sourcesStale) {
        m_sources.add(m_history.newest(), m_history.endSerial() - 1); // its time put in order
        m_sources.forgetEndedBefore(m_history.firstSerial());
    }
}

void AnalysisModel::moveTo(qint64 nowMs)
{
    // Must come first: nowMs() reads the span statistics, and the tracker is given that time
    // rather than the raw argument.
    m_spanStatistics.moveTo(nowMs);
    m_holds.moveTo(nowMs);
    if (!m_sourcesStale)
        m_sources.moveTo(this->nowMs());
}

void AnalysisModel::finish()
{
    m_finished = true;
}

void AnalysisModel::setThreshold(int level)
{
    if (level == m_threshold)
        return;
    m_threshold = level;
    m_sourcesStale = true;
}

void AnalysisModel::setSpan(SpanChoice span)
{
    m_span = span;
    m_spanStatistics.setLengthMs(spanLengthMs(span));
    m_holds.setLengthMs(spanLengthMs(span));
}

void AnalysisModel::resetHolds()
{
    m_holds.restart();
}

void AnalysisModel::clear()
{
    m_history.clear();
    m_spanStatistics.clear();
    m_holds.clear();
    m_finished = false;
    // The next id is handed over so that numbering goes on across trackers.
    m_sources = SourceTracker(m_threshold, m_sources.nextId());
    m_sourcesStale = false;
}

const SourceTracker& AnalysisModel::upToDateSources() const
{
    if (m_sourcesStale) {
        m_sources = SourceTracker(m_threshold, m_sources.nextId());
        for (qsizetype i = 0; i < m_history.size(); ++i)
            m_sources.add(m_history.at(i), m_history.serialAt(i));
        m_sources.moveTo(nowMs());
        m_sourcesStale = false;
    }
    return m_sources;
}

QList<Source> AnalysisModel::sources() const
{
    QList<Source> found = upToDateSources().sources();
    // Only the returned copy is changed; the tracker keeps its own state should another sweep
    // clear m_finished.
    if (m_finished) { // a file read to its end: nothing in it is still on the air
        for (Source& source : found)
            source.ongoing = false;
    }
    return found;
}

QList<Source> AnalysisModel::sourcesInSpan() const
{
    QList<Source> inSpan = sources();
    const qint64 firstSerial = m_history.serialAt(spanFirstIndex());
    // A source begun before the span stays if heard in it: with a first serial of 100, one last
    // seen at 120 stays and one at 99 goes.
    inSpan.removeIf(
        [firstSerial](const Source& source) { return source.lastSeenSerial < firstSerial; });
    return inSpan;
}
