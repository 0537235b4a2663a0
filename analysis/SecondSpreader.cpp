/*
 * Holds back the sweeps of one stamp until another stamp, the 64th sweep or finish() releases them
 * with new times.
 */
#include "SecondSpreader.h"

#include <utility>

QList<Sweep> SecondSpreader::add(const Sweep& sweep)
{
    QList<Sweep> released;
    if (m_open && sweep.timeMs != m_secondMs)
        released = finish();
    if (!m_open) {
        m_open = true;
        m_secondMs = sweep.timeMs;
    }
    // The 64 already released end at 127 × 500 / 64 = 992 ms, so 999 keeps the order.
    if (m_overflowed) {
        Sweep late = sweep;
        late.timeMs = m_secondMs + 999;
        released.append(late);
        return released;
    }
    m_second.append(sweep);
    if (m_second.size() == kMostInASecond) {
        released += spread();
        m_overflowed = true;
    }
    return released;
}

QList<Sweep> SecondSpreader::finish()
{
    m_open = false;
    m_overflowed = false;
    return spread();
}

QList<Sweep> SecondSpreader::spread()
{
    QList<Sweep> sweeps = std::exchange(m_second, {});
    const qint64 count = sweeps.size();
    // Three sweeps get 166, 500 and 833 ms; with none, the division is never reached.
    for (qint64 i = 0; i < count; ++i)
        sweeps[i].timeMs = m_secondMs + (2 * i + 1) * 500 / count;
    return sweeps;
}
