#pragma once

#include "Sweep.h"

#include <QtGlobal>

// Read access to sweeps in the order they came, oldest first: the live history or a loaded
// recording. Painters and exports read through it, whoever holds the sweeps.
class SweepSequence {
public:
    virtual ~SweepSequence() = default;

    virtual qsizetype size() const = 0;
    virtual const Sweep& at(qsizetype index) const = 0; // 0 is the oldest kept
};

// The first sweep at or after this time, sweeps.size() when there is none. Times never go
// back in a sequence.
qsizetype firstIndexFrom(const SweepSequence& sweeps, qint64 timeMs);
