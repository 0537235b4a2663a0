#include "SweepHistory.h"

#include <algorithm>

SweepHistory::SweepHistory(qsizetype capacity) : m_capacity(std::max<qsizetype>(capacity, 1)) {}

const Sweep& SweepHistory::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    return m_sweeps[std::size_t((m_oldest + index) % m_capacity)];
}

qsizetype SweepHistory::indexOfSerial(qint64 serial) const
{
    if (serial < m_firstSerial || serial >= endSerial())
        return -1;
    return qsizetype(serial - m_firstSerial);
}

qsizetype SweepHistory::firstIndexFrom(qint64 timeMs) const
{
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (at(middle).timeMs < timeMs)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void SweepHistory::append(Sweep sweep)
{
    if (!isEmpty())
        sweep.timeMs = std::max(sweep.timeMs, newest().timeMs);
    if (!isFull()) {
        // Grown by doubling as usual, but never past the ring's size.
        if (m_sweeps.size() == m_sweeps.capacity())
            m_sweeps.reserve(
                std::size_t(std::min(std::max<qsizetype>(2 * size(), 1024), m_capacity)));
        m_sweeps.push_back(sweep);
        return;
    }
    m_sweeps[std::size_t(m_oldest)] = sweep;
    m_oldest = (m_oldest + 1) % m_capacity;
    ++m_firstSerial;
}

void SweepHistory::clear()
{
    m_sweeps = {};
    m_oldest = 0;
    m_firstSerial = 0;
}
