/*
 * Drops ended bursts when handed a sweep's timing, then makes bursts on demand up to a reading's
 * end before picking the strongest.
 */
#include "BurstSource.h"

void BurstSource::advance(Random&, const SweepTiming& timing)
{
    m_timing = timing;
    m_bursts.dropEndedBefore(timing.startMs);
}

int BurstSource::levelAt(int channel, Random& random)
{
    const double to = m_timing.readingEndMs(channel);
    makeBurstsUntil(to, random);
    return m_bursts.strongestIn(m_timing.readingStartMs(channel), to, channel,
                                [this](int distance, int) { return drop(distance); });
}
