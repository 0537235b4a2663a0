/*
 * Follows the stretch over which a condition holds and reports the start and end of its alert.
 * m_holding marks the stretch and m_active the alert within it, so a stretch that breaks off
 * before m_holdMs reports nothing.
 */
#include "AlertStretch.h"

QList<AlertStretch::Change> AlertStretch::held(qint64 timeMs, const AlertFacts& facts)
{
    // A gap that has run out must close the old stretch before this moment opens a new one; with
    // no hold time, one call can return an end and a start.
    QList<Change> changes = timePassed(timeMs);
    if (m_holding) {
        m_facts.merge(facts);
    } else {
        m_holding = true;
        m_sinceMs = timeMs;
        m_facts = facts;
    }
    m_lastHeldMs = timeMs;
    if (!m_active && timeMs - m_sinceMs >= m_holdMs) {
        m_active = true;
        changes.append({AlertEvent::State::Start, timeMs, m_facts});
    }
    return changes;
}

QList<AlertStretch::Change> AlertStretch::notHeld(qint64 timeMs)
{
    QList<Change> changes = timePassed(timeMs);
    if (m_holding && m_bridgeMs == 0)
        changes += breakOff(timeMs);
    return changes;
}

QList<AlertStretch::Change> AlertStretch::timePassed(qint64 nowMs)
{
    // With a bridge of 2000 and the condition last held at 10000, 12000 is still bridged; 12001
    // ends the alert, dated 12000.
    if (m_holding && m_bridgeMs > 0 && nowMs - m_lastHeldMs > m_bridgeMs)
        return breakOff(m_lastHeldMs + m_bridgeMs);
    return {};
}

QList<AlertStretch::Change> AlertStretch::finish(qint64 lastMs)
{
    QList<Change> changes = timePassed(lastMs);
    if (m_active)
        changes += breakOff(lastMs);
    return changes;
}

QList<AlertStretch::Change> AlertStretch::breakOff(qint64 timeMs)
{
    m_holding = false;
    if (!m_active)
        return {};
    m_active = false;
    return {{AlertEvent::State::End, timeMs, m_facts}};
}
