#pragma once

#include "SweepSequence.h"

#include <vector>

// Any number of sweeps, oldest first, kept as at most twice `rows` sweeps of equal runs: each
// kept sweep holds, channel by channel, the highest level of the run it stands for, and the
// time of the run's first sweep. A waterfall of a whole night's log in bounded memory, where
// a burst of a single sweep still shows.
class SweepDigest : public SweepSequence {
public:
    explicit SweepDigest(qsizetype rows);

    void add(const Sweep& sweep);

    qsizetype size() const override;
    const Sweep& at(qsizetype index) const override;

    // How many sweeps each kept sweep stands for (the last one may stand for fewer).
    qint64 sweepsPerRow() const { return m_perRow; }

private:
    void mergePairs();

    qsizetype m_rows;
    qint64 m_perRow = 1;
    std::vector<Sweep> m_kept; // the last one still taking sweeps while m_lastCount < m_perRow
    qint64 m_lastCount = 0;
};
