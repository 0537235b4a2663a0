#include "SweepPace.h"

namespace {

// A longer wait between two sweeps is a pause, not the pace.
inline constexpr qint64 kPauseMs = 2000;

} // namespace

void SweepPace::add(const Sweep& sweep)
{
    if (m_sweeps == 0 || sweep.timeMs - m_lastMs > kPauseMs) {
        m_startMs = sweep.timeMs;
        m_sweeps = 0;
    }
    m_lastMs = sweep.timeMs;
    ++m_sweeps;
    int channels = 0;
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        channels += sweep.hasLevel(k) ? 1 : 0;
    if (m_sweeps > 1 && channels > 0 && m_lastMs > m_startMs)
        m_channelMs = double(m_lastMs - m_startMs) / double(m_sweeps - 1) / channels;
}
