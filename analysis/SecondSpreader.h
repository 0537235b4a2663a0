#pragma once

#include "Sweep.h"

#include <QList>

// Spreads the sweeps that share one whole-second stamp of a raw log evenly over that second,
// in order: n sweeps of second S take S + (2i + 1) × 500 / n ms, the middles of n equal
// parts. The board's pace, not the line, sets when frames come (at 5 frames/s the line is idle
// most of each second), so their byte counts would bunch them at its end; evenly, a replayed
// event lasts as long as it did live, to within a second. A second holds at most
// kMostInASecond sweeps (far above the line's rate): beyond them, in a log whose stamps no
// longer move, the rest keep the second's last ms, so memory stays bounded.
class SecondSpreader {
public:
    static constexpr qsizetype kMostInASecond = 64;

    // A sweep stamped with its record's whole second; those of the second before, spread, when
    // this one starts another.
    QList<Sweep> add(const Sweep& sweep);
    // The log ended: those of the last second, spread.
    QList<Sweep> finish();

private:
    QList<Sweep> spread();

    QList<Sweep> m_second; // sharing one stamp, not yet spread
    qint64 m_secondMs = 0;
    bool m_open = false;       // a second has begun
    bool m_overflowed = false; // it had too many
};
