#include "AlertLog.h"

#include <QHash>

void AlertLog::add(const QList<AlertEvent>& events)
{
    m_events.append(events);
    if (m_events.size() > kLongest)
        m_events.remove(0, m_events.size() - kLongest);
}

QList<AlertMark> AlertLog::marks() const
{
    QList<AlertMark> marks;
    QHash<QString, qsizetype> holding; // the mark of each rule's alert still on
    for (const AlertEvent& event : m_events) {
        if (event.state == AlertEvent::State::Start) {
            holding.insert(event.rule, marks.size());
            marks.append({event.rule, event.timeMs, std::nullopt});
        } else if (const auto started = holding.constFind(event.rule); started != holding.cend()) {
            marks[*started].endMs = event.timeMs;
            holding.erase(started);
        }
    }
    return marks;
}
