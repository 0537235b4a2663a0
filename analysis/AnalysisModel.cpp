#include "AnalysisModel.h"

AnalysisModel::AnalysisModel(qsizetype historyCapacity)
    : m_history(historyCapacity), m_spanStatistics(m_history, spanLengthMs(m_span))
{
}

void AnalysisModel::addFrameLine(QByteArrayView line, qint64 timeMs)
{
    addSweep(sweepFromFrameLine(line, timeMs));
}

void AnalysisModel::addSweep(const Sweep& sweep)
{
    m_spanStatistics.oldestLeaving();
    m_history.append(sweep);
    const Sweep& kept = m_history.newest(); // its time put in order
    m_holds.add(kept);
    m_spanStatistics.sweepAppended();
    if (!m_sourcesStale) {
        m_sources.add(kept, m_history.endSerial() - 1);
        m_sources.forgetEndedBefore(m_history.firstSerial());
    }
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
}

void AnalysisModel::resetHolds()
{
    m_holds.clear();
}

void AnalysisModel::clear()
{
    m_history.clear();
    m_holds.clear();
    m_spanStatistics.clear();
    m_sources = SourceTracker(m_threshold, m_sources.nextId());
    m_sourcesStale = false;
}

const SourceTracker& AnalysisModel::upToDateSources() const
{
    if (m_sourcesStale) {
        m_sources = SourceTracker(m_threshold, m_sources.nextId());
        for (qsizetype i = 0; i < m_history.size(); ++i)
            m_sources.add(m_history.at(i), m_history.serialAt(i));
        m_sourcesStale = false;
    }
    return m_sources;
}

QList<Source> AnalysisModel::sources() const
{
    return upToDateSources().sources();
}

QList<Source> AnalysisModel::sourcesInSpan() const
{
    QList<Source> inSpan = sources();
    const qint64 firstSerial = m_history.serialAt(spanFirstIndex());
    inSpan.removeIf(
        [firstSerial](const Source& source) { return source.lastSeenSerial < firstSerial; });
    return inSpan;
}
