#pragma once

#include "SourceKinds.h"
#include "SourceTracker.h"
#include "Sweep.h"

// Tells the sources on the air apart, sweep by sweep, for the alerts' kind rules and the
// exporter's source counts: the analysis's source list, of which only the sources on the air
// are kept.
class SourceWatch {
public:
    explicit SourceWatch(int threshold) : m_tracker(threshold) {}

    // The sources active once this sweep is counted.
    QList<ActiveSource> addSweep(const Sweep& sweep);

private:
    SourceTracker m_tracker;
    qint64 m_serial = 0;
};
