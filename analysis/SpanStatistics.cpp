#include "SpanStatistics.h"

SpanStatistics::SpanStatistics(const SweepHistory& history, qint64 lengthMs)
    : m_history(history), m_lengthMs(lengthMs), m_firstSerial(history.endSerial())
{
}

bool SpanStatistics::inSpan(const Sweep& sweep, qint64 newestMs) const
{
    return newestMs - sweep.timeMs < m_lengthMs;
}

void SpanStatistics::setLengthMs(qint64 lengthMs)
{
    m_lengthMs = lengthMs;
    if (m_history.isEmpty())
        return;
    const qint64 newestMs = m_history.newest().timeMs;
    leaveUntil(newestMs);
    for (qsizetype i = firstIndex(); i > 0 && inSpan(m_history.at(i - 1), newestMs); --i) {
        m_statistics.add(m_history.at(i - 1));
        --m_firstSerial;
    }
}

void SpanStatistics::sweepAppended()
{
    const Sweep& newest = m_history.newest();
    m_statistics.add(newest);
    leaveUntil(newest.timeMs);
}

void SpanStatistics::oldestLeaving()
{
    if (m_history.isFull() && m_firstSerial == m_history.firstSerial()) {
        m_statistics.remove(m_history.at(0));
        ++m_firstSerial;
    }
}

void SpanStatistics::clear()
{
    m_statistics.clear();
    m_firstSerial = m_history.endSerial();
}

qsizetype SpanStatistics::firstIndex() const
{
    // Every sweep from the first counted on is counted, up to the newest.
    return qsizetype(m_firstSerial - m_history.firstSerial());
}

void SpanStatistics::leaveUntil(qint64 newestMs)
{
    for (qsizetype i = firstIndex(); i < m_history.size() && !inSpan(m_history.at(i), newestMs);
         ++i) {
        m_statistics.remove(m_history.at(i));
        ++m_firstSerial;
    }
}
