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
    if (!m_episodesStale) {
        m_episodes.add(kept, m_history.endSerial() - 1);
        m_episodes.forgetEndedBefore(m_history.firstSerial());
    }
}

void AnalysisModel::setThreshold(int level)
{
    if (level == m_threshold)
        return;
    m_threshold = level;
    m_episodesStale = true;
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
    m_episodes = EpisodeDetector(m_threshold);
    m_episodesStale = false;
}

const EpisodeDetector& AnalysisModel::upToDateEpisodes() const
{
    if (m_episodesStale) {
        m_episodes = EpisodeDetector(m_threshold);
        for (qsizetype i = 0; i < m_history.size(); ++i)
            m_episodes.add(m_history.at(i), m_history.serialAt(i));
        m_episodesStale = false;
    }
    return m_episodes;
}

QList<Episode> AnalysisModel::episodes() const
{
    return upToDateEpisodes().episodes();
}

QList<Episode> AnalysisModel::episodesInSpan() const
{
    QList<Episode> inSpan = episodes();
    const qint64 firstSerial = m_history.serialAt(spanFirstIndex());
    inSpan.removeIf(
        [firstSerial](const Episode& episode) { return episode.endSerial < firstSerial; });
    return inSpan;
}
