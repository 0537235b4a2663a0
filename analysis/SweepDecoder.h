#pragma once

#include "Sweep.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

// Turns the bytes of a recorded file into sweeps as they come, in pieces of any size.
class SweepDecoder {
public:
    virtual ~SweepDecoder() = default;

    virtual QList<Sweep> feed(QByteArrayView bytes) = 0;
    // The file ended: the sweeps of what was held back.
    virtual QList<Sweep> finish() = 0;
    // The parts that could not be read, in French, for the user (empty when none).
    virtual QStringList damage() const = 0;
};
