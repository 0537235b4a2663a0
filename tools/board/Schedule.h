#pragma once

#include "PlayedSource.h"
#include "Random.h"

#include <QList>

// When a source is switched on: spans of scene time, in order. A source that comes and goes
// draws its next span only when the scene gets there, so a scene may play for any time.
class Schedule {
public:
    // On from startMs to endMs.
    static Schedule between(double startMs, double endMs = kForeverMs);
    // On for a time, off for a time, each drawn from its range (milliseconds), starting on.
    static Schedule comesAndGoes(TimeSpan onMs, TimeSpan offMs);

    // Whether it is on at this time; times asked never go back.
    bool onAt(double ms, Random& random);
    // When it is next on at or after this time (kForeverMs when never again).
    double nextOnMs(double ms, Random& random);
    // The spans it has been on so far.
    QList<TimeSpan> spans() const { return m_spans; }

private:
    void drawUntil(double ms, Random& random);

    QList<TimeSpan> m_spans;
    bool m_recurs = false;
    TimeSpan m_onMs;
    TimeSpan m_offMs;
    qsizetype m_current = 0; // the first span that does not end before the last time asked
};
