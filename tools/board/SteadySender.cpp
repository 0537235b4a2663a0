/*
 * Plays a transmitter that holds its channels at a steady level while its schedule has it on.
 * advance() asks the schedule once, for the start of the sweep, so a switch in mid-sweep is heard
 * from the next sweep on; levelAt() then shapes the top and the sides.
 */
#include "SteadySender.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

inline constexpr double kTopRounding = 2; // levels from the middle of the top to its ends
inline constexpr double kSideDropPerMhz = 8;

} // namespace

SteadySender::SteadySender(const Setup& setup, Schedule schedule)
    : m_setup(setup), m_schedule(std::move(schedule))
{
}

void SteadySender::advance(Random& random, const SweepTiming& timing)
{
    m_on = m_schedule.onAt(timing.startMs, random);
}

int SteadySender::levelAt(int channel, Random& random)
{
    if (!m_on)
        return 0;
    double drop = 0;
    if (channel < firstChannel())
        drop = kTopRounding + kSideDropPerMhz * (firstChannel() - channel);
    else if (channel > lastChannel())
        drop = kTopRounding + kSideDropPerMhz * (channel - lastChannel());
    else if (m_setup.width > 2) {
        // Widths of 1 and 2 stay flat, and a width of 1 would make half 0 and the division fail.
        // With width 9 and level 24 the ends of the top read 22 and the next channel out 14,
        // before the wobble.
        const double half = (m_setup.width - 1) / 2.0;
        const double offset = (channel - (firstChannel() + half)) / half;
        drop = kTopRounding * offset * offset;
    }
    const long level = std::lround(m_setup.level - drop) + random.between(-1, 1);
    return int(std::max(0L, level));
}

std::optional<PlayedSource> SteadySender::played() const
{
    // The width may reach past the edge of the band, so the channels reported are cut to it.
    return PlayedSource{
        SourceKind::Carrier,
        0,
        {{std::max(kFirstChannel, firstChannel()), std::min(kLastChannel, lastChannel())}},
        m_schedule.spans()};
}
