/*
 * Models one oven run as a radio source. advance() has to come before a sweep's levelAt() calls,
 * as it stores the timing and places the hump's centre; levelAt() then gives 0 while the magnetron
 * is silent, and otherwise a parabola around that centre.
 */
#include "OvenRun.h"

#include <algorithm>
#include <cmath>

namespace {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHumpDrop = 10; // levels at halfWidth from the top

} // namespace

OvenRun::OvenRun(const Setup& setup, double startMs, double endMs)
    : m_setup(setup), m_run{startMs, endMs}
{
}

void OvenRun::advance(Random& random, const SweepTiming& timing)
{
    m_timing = timing;
    // The hump moves with the turntable, with a little wander of its own.
    m_centre =
        m_setup.centre +
        m_setup.drift * std::sin(kTwoPi * timing.startMs / m_setup.turnMs + m_setup.turnPhase) +
        (random.unit() - 0.5) * 2;
}

bool OvenRun::magnetronOnDuring(double fromMs, double toMs) const
{
    if (toMs <= m_run.startMs || fromMs >= m_run.endMs)
        return false;
    // On during the first half of each mains period, counted from the run's start.
    const double half = m_setup.mainsPeriodMs / 2;
    const double into =
        std::fmod(std::max(fromMs, m_run.startMs) - m_run.startMs, m_setup.mainsPeriodMs);
    // With a 20 ms period, a reading that starts 13 ms in falls in the silent half and counts as
    // on only if it lasts the 7 ms to the next period.
    return into < half || toMs - fromMs >= m_setup.mainsPeriodMs - into;
}

int OvenRun::levelAt(int channel, Random& random)
{
    if (!magnetronOnDuring(m_timing.readingStartMs(channel), m_timing.readingEndMs(channel)))
        return 0;
    // By default, 9 channels off the centre gives spread 1 and level 28 - 10 = 18, before the
    // jitter.
    const double spread = (channel - m_centre) / m_setup.halfWidth;
    const double level = m_setup.level - kHumpDrop * spread * spread + random.between(-2, 1);
    return std::clamp(int(std::lround(level)), 0, kHighestLevel);
}

std::optional<PlayedSource> OvenRun::played() const
{
    // By default 6 + 9 = 15, so channels 43 to 73; the random wander is left out.
    const double reach = m_setup.drift + m_setup.halfWidth;
    return PlayedSource{SourceKind::Microwave,
                        0,
                        {{std::max(kFirstChannel, int(std::floor(m_setup.centre - reach))),
                          std::min(kLastChannel, int(std::ceil(m_setup.centre + reach)))}},
                        {m_run}};
}
