#include "SourceWatch.h"

QList<ActiveSource> SourceWatch::addSweep(const Sweep& sweep)
{
    m_tracker.add(sweep, m_serial);
    // Sources that ended are let go at once, so the tracker stays small however long the
    // watch runs.
    m_tracker.forgetEndedBefore(m_serial);
    ++m_serial;
    QList<ActiveSource> active;
    for (const Source& source : m_tracker.sources()) {
        if (source.ongoing)
            active.append({sourceKindKey(source.kind), source.firstChannel, source.lastChannel,
                           source.peakLevel});
    }
    return active;
}
