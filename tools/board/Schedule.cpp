/*
 * Tells whether a source is on at a given time, and when it next comes on, from an ordered list of
 * spans. A recurring schedule adds spans as the time asked moves on; a single one has its span
 * from the start. The cursor over the spans only moves forward, so times must not decrease.
 */
#include "Schedule.h"

namespace {

double drawn(const TimeSpan& range, Random& random)
{
    return range.startMs + random.unit() * (range.endMs - range.startMs);
}

} // namespace

Schedule Schedule::between(double startMs, double endMs)
{
    Schedule schedule;
    schedule.m_spans.append({startMs, endMs});
    return schedule;
}

Schedule Schedule::comesAndGoes(TimeSpan onMs, TimeSpan offMs)
{
    Schedule schedule;
    schedule.m_recurs = true;
    schedule.m_onMs = onMs;
    schedule.m_offMs = offMs;
    return schedule;
}

void Schedule::drawUntil(double ms, Random& random)
{
    if (!m_recurs)
        return;
    // Ends with a span that covers ms or lies ahead of it, so a recurring schedule has a next
    // start to give.
    while (m_spans.isEmpty() || m_spans.last().endMs <= ms) {
        const double start =
            m_spans.isEmpty() ? 0.0 : m_spans.last().endMs + drawn(m_offMs, random);
        m_spans.append({start, start + drawn(m_onMs, random)});
    }
}

bool Schedule::onAt(double ms, Random& random)
{
    drawUntil(ms, random);
    // A span is already over at its own end time.
    while (m_current < m_spans.size() && m_spans[m_current].endMs <= ms)
        ++m_current;
    return m_current < m_spans.size() && m_spans[m_current].startMs <= ms;
}

double Schedule::nextOnMs(double ms, Random& random)
{
    if (onAt(ms, random))
        return ms;
    return m_current < m_spans.size() ? m_spans[m_current].startMs : kForeverMs;
}
