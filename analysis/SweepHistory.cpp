/*
 * Stores sweeps in a ring that grows on demand, where positions count from m_oldest and wrap round
 * its size. append() makes room by age, then by count, and writes behind the newest. Each
 * departure moves m_firstSerial up by one, so a sweep's index plus m_firstSerial stays its serial.
 */
#include "SweepHistory.h"

#include <algorithm>

namespace {

// The ring's first size: about a minute at the line's rate.
inline constexpr qsizetype kFirstRingSize = 1024;

} // namespace

SweepHistory::SweepHistory(qsizetype capacity, qint64 keepMs)
    : m_capacity(std::max<qsizetype>(capacity, 1)), m_keepMs(keepMs)
{
}

const Sweep& SweepHistory::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < size());
    return m_ring[std::size_t((m_oldest + index) % qsizetype(m_ring.size()))];
}

qsizetype SweepHistory::indexOfSerial(qint64 serial) const
{
    if (serial < m_firstSerial || serial >= endSerial())
        return -1;
    return qsizetype(serial - m_firstSerial);
}

QList<Sweep> SweepHistory::append(Sweep sweep)
{
    QList<Sweep> departed;
    if (!isEmpty())
        sweep.timeMs = std::max(sweep.timeMs, newest().timeMs);
    while (!isEmpty() && sweep.timeMs - at(0).timeMs > m_keepMs)
        departed.append(takeOldest());
    // Also true of a ring not yet allocated (0 == 0), so that it grows before the modulo below
    // divides by its size.
    if (m_size == qsizetype(m_ring.size())) {
        if (m_size < m_capacity)
            grow();
        else
            departed.append(takeOldest());
    }
    // In a ring of 1024 with m_oldest 1000 and 100 sweeps kept, the new one goes to 1100 % 1024 =
    // 76.
    m_ring[std::size_t((m_oldest + m_size) % qsizetype(m_ring.size()))] = sweep;
    ++m_size;
    return departed;
}

Sweep SweepHistory::takeOldest()
{
    const Sweep oldest = at(0);
    m_oldest = (m_oldest + 1) % qsizetype(m_ring.size());
    --m_size;
    ++m_firstSerial;
    return oldest;
}

// Twice as large, never past the capacity, the kept sweeps moved to its start in order.
void SweepHistory::grow()
{
    const qsizetype size = std::min(std::max(2 * m_size, kFirstRingSize), m_capacity);
    std::vector<Sweep> larger;
    larger.reserve(std::size_t(size));
    for (qsizetype i = 0; i < m_size; ++i)
        larger.push_back(at(i));
    larger.resize(std::size_t(size));
    m_ring = std::move(larger);
    m_oldest = 0;
}

void SweepHistory::clear()
{
    m_ring = {};
    m_oldest = 0;
    m_size = 0;
    // Serials begin at 0 again, so those noted before no longer identify their sweeps.
    m_firstSerial = 0;
}
