#pragma once

#include "SweepSequence.h"

#include <vector>

// The last hour or so of sweeps, oldest first, in a ring: once it is full each new sweep
// pushes the oldest out. Every sweep keeps the serial number it got on arrival (0 for the
// first since the history began), so a source still finds its peak sweep after older ones left.
class SweepHistory : public SweepSequence {
public:
    // One hour at 16 sweeps a second, above the line's rate (an 80-channel frame is about
    // 250 bytes, 15.4 a second at 3840 bytes/s): 57,600 sweeps of 88 bytes, 5.1 MB.
    static constexpr qsizetype kOneHourCapacity = 16 * 3600;

    explicit SweepHistory(qsizetype capacity = kOneHourCapacity);

    qsizetype size() const override { return qsizetype(m_sweeps.size()); }
    const Sweep& at(qsizetype index) const override;

    bool isEmpty() const { return m_sweeps.empty(); }
    bool isFull() const { return size() == m_capacity; }
    const Sweep& newest() const { return at(size() - 1); }

    qint64 serialAt(qsizetype index) const { return m_firstSerial + index; }
    qint64 firstSerial() const { return m_firstSerial; }
    qint64 endSerial() const { return m_firstSerial + size(); } // the next sweep's serial
    // Where the sweep with this serial number is, or -1 when it is not (or no longer) kept.
    qsizetype indexOfSerial(qint64 serial) const;
    // The first sweep at or after this time, size() when there is none.
    qsizetype firstIndexFrom(qint64 timeMs) const;

    // Times never go back in the history: a sweep older than the newest (the system clock
    // was set back) takes the newest's time, so that spans stay in order.
    void append(Sweep sweep);
    void clear();

    // What the kept sweeps take in memory, in bytes.
    qint64 memoryBytes() const { return qint64(m_sweeps.capacity() * sizeof(Sweep)); }

private:
    std::vector<Sweep> m_sweeps; // a ring once full: the oldest is at m_oldest
    qsizetype m_capacity;
    qsizetype m_oldest = 0;
    qint64 m_firstSerial = 0;
};
