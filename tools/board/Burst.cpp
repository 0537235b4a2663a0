#include "Burst.h"

void BurstQueue::dropEndedBefore(double ms)
{
    // Bursts of several devices may be made slightly out of order: drop those at the front
    // only, the others go at a later reading.
    while (!m_bursts.empty() && m_bursts.front().endMs <= ms)
        m_bursts.pop_front();
}
