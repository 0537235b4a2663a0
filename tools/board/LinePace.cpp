/*
 * Works out how many bytes are due from the time since the spell began, less those wrote() has
 * counted.
 */
#include "LinePace.h"

namespace {
inline constexpr qint64 kNsPerSecond = 1'000'000'000;
} // namespace

qint64 LinePace::nsForBytes(qint64 bytes) const
{
    // Rounded up so that a wait never ends early: at 3840 bytes/s one byte takes 260417 ns.
    return (bytes * kNsPerSecond + m_bytesPerSecond - 1) / m_bytesPerSecond;
}

void LinePace::busyFrom(qint64 nowNs)
{
    if (nowNs >= lineFreeAtNs()) {
        m_spellStartNs = nowNs;
        m_bytesThisSpell = 0;
    }
}

qint64 LinePace::allowance(qint64 nowNs)
{
    qint64 due = (nowNs - m_spellStartNs) * m_bytesPerSecond / kNsPerSecond + 1 - m_bytesThisSpell;
    if (due > kMostBytesAtOnce) {
        // Woken very late: forget the lost time rather than send it in one burst.
        m_spellStartNs = nowNs - nsForBytes(kMostBytesAtOnce - 1);
        // The new start lies 31 byte-times back, which with the + 1 above makes exactly 32 due.
        m_bytesThisSpell = 0;
        due = kMostBytesAtOnce;
    }
    return due > 0 ? due : 0;
}

qint64 LinePace::waitNs(qint64 nowNs)
{
    return allowance(nowNs) > 0 ? 0 : lineFreeAtNs() - nowNs;
}
