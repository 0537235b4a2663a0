#pragma once

#include "AlertEvent.h"

#include <QList>

// Turns a condition seen moment by moment into an alert. The condition holds over a stretch
// of time in which no gap between two moments it held lasts more than bridgeMs; the alert
// starts at the moment the stretch has lasted holdMs (at its first moment for 0), and ends
// once the condition has not held for more than bridgeMs, at the moment that gap ran out
// (with 0, at the first moment it does not hold). What it reports is what the whole
// stretch saw.
class AlertStretch {
public:
    struct Change {
        AlertEvent::State state;
        qint64 timeMs;
        AlertFacts facts;
    };

    AlertStretch(qint64 holdMs, qint64 bridgeMs) : m_holdMs(holdMs), m_bridgeMs(bridgeMs) {}

    bool isActive() const { return m_active; }

    // Moments come with times that never go back.
    QList<Change> held(qint64 timeMs, const AlertFacts& facts);
    QList<Change> notHeld(qint64 timeMs);
    // Nothing seen up to now.
    QList<Change> timePassed(qint64 nowMs);
    // Nothing more to see after lastMs: an active alert ends then.
    QList<Change> finish(qint64 lastMs);

private:
    QList<Change> breakOff(qint64 timeMs);

    qint64 m_holdMs;
    qint64 m_bridgeMs;
    bool m_holding = false; // a stretch is under way
    bool m_active = false;
    qint64 m_sinceMs = 0;
    qint64 m_lastHeldMs = 0;
    AlertFacts m_facts;
};
