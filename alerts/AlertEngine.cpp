/*
 * Fans each sweep, or each step of time, out to one condition object per rule and gathers what
 * they report into alert events sorted by time. Sweeps and plain time both go through moveClock
 * first, which keeps the latest time in m_nowMs, so no condition sees time go back. finish()
 * closes the alerts still on at that same time.
 */
#include "AlertEngine.h"

#include "AlertConditions.h"

#include <algorithm>

AlertEngine::AlertEngine(const QList<AlertRule>& rules, int threshold) : m_rules(rules)
{
    for (const AlertRule& rule : rules)
        m_conditions.push_back(makeAlertCondition(rule, threshold));
}

AlertEngine::~AlertEngine() = default;

bool AlertEngine::readsSources() const
{
    return std::any_of(m_rules.cbegin(), m_rules.cend(), [](const AlertRule& rule) {
        return std::holds_alternative<KindRule>(rule.condition);
    });
}

QList<AlertEvent> AlertEngine::addSweep(const Sweep& sweep,
                                        const QList<ActiveSource>& activeSources)
{
    Sweep timed = sweep;
    // The conditions judge by the engine's clock: after 5000, a sweep stamped 4800 counts at 5000.
    timed.timeMs = moveClock(sweep.timeMs);
    return eachCondition(
        [&](AlertCondition& condition) { return condition.sweep(timed, activeSources); });
}

QList<AlertEvent> AlertEngine::passTime(qint64 nowMs)
{
    const qint64 timeMs = moveClock(nowMs);
    return eachCondition(
        [timeMs](AlertCondition& condition) { return condition.timePassed(timeMs); });
}

QList<AlertEvent> AlertEngine::finish()
{
    if (!m_nowMs)
        return {};
    const qint64 lastMs = *m_nowMs;
    return eachCondition([lastMs](AlertCondition& condition) { return condition.finish(lastMs); });
}

qint64 AlertEngine::moveClock(qint64 timeMs)
{
    m_nowMs = std::max(timeMs, m_nowMs.value_or(timeMs));
    return *m_nowMs;
}

template <typename Step> QList<AlertEvent> AlertEngine::eachCondition(Step step)
{
    QList<AlertEvent> events;
    for (std::size_t i = 0; i < m_conditions.size(); ++i) {
        for (const AlertStretch::Change& change : step(*m_conditions[i])) {
            // The constructor makes one condition per rule, in order, so this position also finds
            // the rule.
            const int index = int(i);
            events.append(
                {index, m_rules.at(index).text, change.state, change.timeMs, change.facts});
        }
    }
    // A condition may date a change before the current time, as when a gap ran out earlier; equal
    // times keep the rules' order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AlertEvent& a, const AlertEvent& b) { return a.timeMs < b.timeMs; });
    return events;
}
