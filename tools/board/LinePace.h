#pragma once

#include <QtGlobal>

// The pace of the serial line: 38400 bit/s with 10 bits per byte (start, 8 data, stop).
inline constexpr qint64 kLineBytesPerSecond = 38400 / 10;
// The most bytes written at one time, about 8 ms of line: a writer woken late catches up this
// much and no more, so the line never carries a burst faster than its pace.
inline constexpr qint64 kMostBytesAtOnce = 32;

// Keeps writes to the line's pace: during one busy spell byte n goes out no earlier than
// n byte-times after the spell began. An idle line earns no credit.
class LinePace {
public:
    explicit LinePace(qint64 bytesPerSecond = kLineBytesPerSecond)
        : m_bytesPerSecond(bytesPerSecond)
    {
    }

    // The writer has bytes to send from nowNs (a monotonic clock): a new spell begins when
    // the line has gone idle.
    void busyFrom(qint64 nowNs);
    // How many bytes may be written at nowNs; at most kMostBytesAtOnce.
    qint64 allowance(qint64 nowNs);
    void wrote(qint64 bytes) { m_bytesThisSpell += bytes; }
    // Nanoseconds from nowNs until one more byte may be written (0 when it may be now).
    qint64 waitNs(qint64 nowNs);

private:
    qint64 nsForBytes(qint64 bytes) const;
    qint64 lineFreeAtNs() const { return m_spellStartNs + nsForBytes(m_bytesThisSpell); }

    qint64 m_bytesPerSecond;
    qint64 m_spellStartNs = 0;
    qint64 m_bytesThisSpell = 0;
};
