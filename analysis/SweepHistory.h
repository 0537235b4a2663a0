#pragma once

#include "SweepSequence.h"

#include <QList>

#include <vector>

// The last hour or so of sweeps, oldest first, in a ring. It is bounded by time, whatever the
// board's pace: a sweep older than kKeepMs before the newest leaves; and by count, so that
// memory stays bounded whatever the board does: once kCapacity sweeps are kept, each new one
// pushes the oldest out. Every sweep keeps the serial number it got on arrival (0 for the
// first since the history began), so a source still finds its peak sweep after older ones left.
class SweepHistory : public SweepSequence {
public:
    // The longest span, an hour, and a minute more, so that a span of an hour is always full.
    static constexpr qint64 kKeepMs = 61 * 60 * 1000;
    // An hour and a minute at 16 sweeps a second, above the line's rate (an 80-channel frame
    // is about 250 bytes, 15.4 a second at 3840 bytes/s): 58,560 sweeps of 88 bytes, 5.2 MB.
    static constexpr qsizetype kCapacity = 16 * 61 * 60;

    explicit SweepHistory(qsizetype capacity = kCapacity, qint64 keepMs = kKeepMs);

    qsizetype size() const override { return m_size; }
    const Sweep& at(qsizetype index) const override;

    bool isEmpty() const { return m_size == 0; }
    const Sweep& newest() const { return at(size() - 1); }

    qint64 serialAt(qsizetype index) const { return m_firstSerial + index; }
    qint64 firstSerial() const { return m_firstSerial; }
    qint64 endSerial() const { return m_firstSerial + size(); } // the next sweep's serial
    // Where the sweep with this serial number is, or -1 when it is not (or no longer) kept.
    qsizetype indexOfSerial(qint64 serial) const;

    // Keeps the sweep as the newest and returns those it let go, oldest first: the oldest
    // when the ring was full, those too old for it now. Times never go back in the history:
    // a sweep older than the newest (the system clock was set back) takes the newest's time,
    // so that spans stay in order.
    QList<Sweep> append(Sweep sweep);
    void clear();

    // What the kept sweeps take in memory, in bytes.
    qint64 memoryBytes() const { return qint64(m_ring.capacity() * sizeof(Sweep)); }

private:
    Sweep takeOldest();
    void grow();

    std::vector<Sweep> m_ring; // grown up to the capacity; the oldest at m_oldest
    qsizetype m_capacity;
    qint64 m_keepMs;
    qsizetype m_oldest = 0;
    qsizetype m_size = 0;
    qint64 m_firstSerial = 0;
};
