#pragma once

#include "SourceKinds.h"
#include "Sweep.h"

#include <memory>

// Tells the sources on the air apart, sweep by sweep, for the alerts' kind rules and the
// exporter's source counts.
class SourceWatch {
public:
    virtual ~SourceWatch() = default;

    // The sources active once this sweep is counted.
    virtual QList<ActiveSource> addSweep(const Sweep& sweep) = 0;
};

// The source classifier at this threshold, or none while the program has no classifier:
// then kind rules are refused and the exporter leaves the source counts out.
std::unique_ptr<SourceWatch> makeSourceWatch(int threshold);
