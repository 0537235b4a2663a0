/*
 * Stores alert events up to a limit and works out the stretches they held anew at each request.
 * held() pairs an end with the open start of the same rule, and the other queries build on it.
 */
#include "AlertLog.h"

#include <QHash>

std::optional<qint64> HeldAlert::endMs() const
{
    return holds() ? std::nullopt : std::optional(latest.timeMs);
}

void AlertLog::add(const QList<AlertEvent>& events)
{
    m_events.append(events);
    // The oldest go first: 1005 events lose their first 5.
    if (m_events.size() > kLongest)
        m_events.remove(0, m_events.size() - kLongest);
}

QList<HeldAlert> AlertLog::held() const
{
    QList<HeldAlert> held;
    QHash<QString, qsizetype> holding; // where each rule's alert still on is
    for (const AlertEvent& event : m_events) {
        if (event.state == AlertEvent::State::Start) {
            // An index, since the list may move as it grows. A second start of a rule takes over
            // the key, so the next end closes the newer stretch.
            holding.insert(event.rule, held.size());
            held.append({event.timeMs, event});
        } else if (const auto started = holding.constFind(event.rule); started != holding.cend()) {
            held[*started].latest = event;
            holding.erase(started);
        }
    }
    return held;
}

QList<HeldAlert> AlertLog::heldSince(qint64 fromMs) const
{
    QList<HeldAlert> since = held();
    since.removeIf([fromMs](const HeldAlert& alert) {
        const std::optional<qint64> end = alert.endMs();
        return end && *end < fromMs;
    });
    return since;
}

QList<AlertMark> AlertLog::marks() const
{
    QList<AlertMark> marks;
    for (const HeldAlert& alert : held())
        marks.append({alert.rule(), alert.startMs, alert.endMs()});
    return marks;
}
