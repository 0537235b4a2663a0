/*
 * Keeps running statistics over the tail of the history, adding and removing single sweeps as
 * either end moves. The tail is marked by a serial, which stays valid when the history drops its
 * oldest sweeps and every index shifts. appended() has to follow each append to the history, with
 * what that returned, or the counts drift from the sweeps kept.
 */
#include "SpanStatistics.h"

#include <algorithm>

SpanStatistics::SpanStatistics(const SweepHistory& history, qint64 lengthMs)
    : m_history(history), m_lengthMs(lengthMs), m_floorSerial(history.endSerial()),
      m_firstSerial(history.endSerial())
{
}

void SpanStatistics::setLengthMs(qint64 lengthMs)
{
    m_lengthMs = lengthMs;
    leaveOld();
    const qsizetype floorIndex = std::max<qint64>(0, m_floorSerial - m_history.firstSerial());
    // After a longer length this walks back, taking sweeps in again until one is too old or the
    // last restart is reached; after a shorter one it stops at once.
    for (qsizetype i = firstIndex(); i > floorIndex && inStretch(m_history.at(i - 1)); --i) {
        m_statistics.add(m_history.at(i - 1));
        --m_firstSerial;
    }
}

void SpanStatistics::appended(const QList<Sweep>& departed)
{
    // The departed ones had the serials just before the history's first.
    qint64 serial = m_history.firstSerial() - departed.size();
    for (const Sweep& sweep : departed) {
        // Those below m_firstSerial were taken out when they grew too old, and must not be taken
        // out twice.
        if (serial++ >= m_firstSerial)
            m_statistics.remove(sweep);
    }
    m_firstSerial = std::max(m_firstSerial, m_history.firstSerial());
    const Sweep& newest = m_history.newest();
    m_statistics.add(newest);
    m_nowMs = std::max(m_nowMs, newest.timeMs);
    leaveOld();
}

void SpanStatistics::moveTo(qint64 nowMs)
{
    m_nowMs = std::max(m_nowMs, nowMs);
    leaveOld();
}

void SpanStatistics::restart()
{
    m_statistics.clear();
    m_floorSerial = m_firstSerial = m_history.endSerial();
}

void SpanStatistics::clear()
{
    restart();
    m_nowMs = 0;
}

qsizetype SpanStatistics::firstIndex() const
{
    // Every sweep from the first counted on is counted, up to the newest.
    return qsizetype(m_firstSerial - m_history.firstSerial());
}

void SpanStatistics::leaveOld()
{
    for (qsizetype i = firstIndex(); i < m_history.size() && !inStretch(m_history.at(i)); ++i) {
        m_statistics.remove(m_history.at(i));
        ++m_firstSerial;
    }
}
