#include "SweepDigest.h"

#include <algorithm>

namespace {

// Channel by channel, the higher level of the two; the earlier time.
void mergeInto(Sweep& run, const Sweep& later)
{
    for (int k = 1; k <= kLastChannel; ++k) {
        if (later.hasLevel(k) && (!run.hasLevel(k) || later.level(k) > run.level(k)))
            run.setLevel(k, later.level(k));
    }
}

} // namespace

SweepDigest::SweepDigest(qsizetype rows) : m_rows(std::max<qsizetype>(rows, 1))
{
    m_kept.reserve(std::size_t(2 * m_rows));
}

void SweepDigest::add(const Sweep& sweep)
{
    if (!m_kept.empty() && m_lastCount < m_perRow) {
        mergeInto(m_kept.back(), sweep);
        ++m_lastCount;
        return;
    }
    if (qsizetype(m_kept.size()) == 2 * m_rows)
        mergePairs(); // the last run is still full after it
    m_kept.push_back(sweep);
    m_lastCount = 1;
}

// Full: every two neighbours become one, and each kept sweep stands for twice as many.
void SweepDigest::mergePairs()
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_kept.size(); i += 2, ++out) {
        m_kept[out] = m_kept[i];
        if (i + 1 < m_kept.size())
            mergeInto(m_kept[out], m_kept[i + 1]);
    }
    m_kept.resize(out);
    // The last run was full (it is only merged when full); its pair makes a full run too.
    m_lastCount = m_perRow * 2;
    m_perRow *= 2;
}

qsizetype SweepDigest::size() const
{
    return qsizetype(m_kept.size());
}

const Sweep& SweepDigest::at(qsizetype index) const
{
    return m_kept[std::size_t(index)];
}
