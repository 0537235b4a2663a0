/*
 * Adds the time elapsed since the newest sweep arrived to that sweep's own time, and emits the sum
 * at each timer tick once a sweep has come.
 */
#include "SpanClock.h"

SpanClock::SpanClock(QObject* parent) : QObject(parent)
{
    connect(&m_ticks, &QTimer::timeout, this, [this] {
        if (m_sinceSweep.isValid())
            emit ticked(nowMs());
    });
}

void SpanClock::sweepCame(qint64 timeMs)
{
    m_sweepMs = timeMs;
    m_sinceSweep.start();
}

void SpanClock::start(int intervalMs)
{
    m_ticks.start(intervalMs);
}

void SpanClock::stop()
{
    m_ticks.stop();
}

qint64 SpanClock::nowMs() const
{
    return m_sinceSweep.isValid() ? m_sweepMs + m_sinceSweep.elapsed() : m_sweepMs;
}
