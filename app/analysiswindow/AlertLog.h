#pragma once

#include "AlertEvent.h"
#include "AlertMarks.h"

#include <QList>

#include <optional>

// A stretch an alert held: when it started, and its latest word, which is its end once it
// ended (reporting what the whole stretch saw) and its start while it holds.
struct HeldAlert {
    qint64 startMs = 0;
    AlertEvent latest;

    const QString& rule() const { return latest.rule; }
    bool holds() const { return latest.state == AlertEvent::State::Start; }
    std::optional<qint64> endMs() const;
};

// The alerts of one source as the window shows them: each start and end, oldest first, and
// the stretches they held. Live, it keeps what fired overnight for the user who comes back in
// the morning, the newest kLongest lines at most; an end whose start went with the older
// lines is no stretch.
class AlertLog {
public:
    static constexpr qsizetype kLongest = 1000;

    void add(const QList<AlertEvent>& events);
    void clear() { m_events.clear(); }

    const QList<AlertEvent>& events() const { return m_events; }
    // Each start with its end when it came, oldest first.
    QList<HeldAlert> held() const;
    // Those still on or ended at fromMs or later.
    QList<HeldAlert> heldSince(qint64 fromMs) const;
    // The stretches to mark on the waterfall.
    QList<AlertMark> marks() const;

private:
    QList<AlertEvent> m_events;
};
