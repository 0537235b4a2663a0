#pragma once

#include "Sweep.h"

// How long the board takes to read one channel, from the times of its sweeps: a sweep's period
// over the channels it reads. A pause (the board unplugged, a gap in a recording) starts the
// count again; sweeps of one raw-log second that share its time stamp still average right.
class SweepPace {
public:
    void add(const Sweep& sweep);
    // Milliseconds per channel; the board's usual 5 frames/s until two sweeps tell.
    double channelMs() const { return m_channelMs; }

private:
    qint64 m_startMs = 0;
    qint64 m_lastMs = 0;
    qint64 m_sweeps = 0;
    double m_channelMs = 200.0 / kLastChannel;
};
