#pragma once

#include "AlertEvent.h"
#include "AlertMarks.h"

#include <QList>

// The alerts of one source as the window shows them: each start and end, oldest first, and
// the stretches they mark on the waterfall. Live, it keeps what fired overnight for the user
// who comes back in the morning, the newest kLongest lines at most.
class AlertLog {
public:
    static constexpr qsizetype kLongest = 1000;

    void add(const QList<AlertEvent>& events);
    void clear() { m_events.clear(); }

    const QList<AlertEvent>& events() const { return m_events; }
    // Each start with its end when it came, oldest first.
    QList<AlertMark> marks() const;

private:
    QList<AlertEvent> m_events;
};
