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
    if (!m_episodesStale) {
        m_episodes.add(m_history.newest(), m_history.endSerial() - 1); // its time put in order
        m_episodes.forgetEndedBefore(m_history.firstSerial());
    }
}

void AnalysisModel::moveTo(qint64 nowMs)
{
    m_spanStatistics.moveTo(nowMs);
    m_holds.moveTo(nowMs);
    if (!m_episodesStale)
        m_episodes.moveTo(this->nowMs());
}

void AnalysisModel::finish()
{
    m_finished = true;
    if (!m_episodesStale)
        m_episodes.finish();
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
    m_episodes = EpisodeDetector(m_threshold);
    m_episodesStale = false;
}

const EpisodeDetector& AnalysisModel::upToDateEpisodes() const
{
    if (m_episodesStale) {
        m_episodes = EpisodeDetector(m_threshold);
        for (qsizetype i = 0; i < m_history.size(); ++i)
            m_episodes.add(m_history.at(i), m_history.serialAt(i));
        m_episodes.moveTo(nowMs());
        if (m_finished)
            m_episodes.finish();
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
