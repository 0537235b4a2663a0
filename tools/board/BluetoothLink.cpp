/*
 * Makes the packets of a frequency-hopping link, slot after slot, while its schedule has it on.
 * m_bursts.madeUntilMs() is the link's only clock: each turn of the loop moves it on, over a
 * silence, an empty slot or a packet, and the next call carries on from there.
 */
#include "BluetoothLink.h"

#include <cmath>
#include <utility>

namespace {

inline constexpr double kSlotMs = 0.625;
inline constexpr int kFirstHopChannel = 2; // 2402 to 2480 MHz
inline constexpr int kLastHopChannel = 80;
inline constexpr int kDeepestFade = 4;     // levels
inline constexpr double kNextDoorDrop = 7; // a 1 MHz channel leaks this much next door

// Packets take one, three or five slotCount, the long ones for streams.
int packetSlots(Random& random)
{
    // Six draws in ten give one slot, two give three slots and two give five.
    const int draw = random.below(10);
    return draw < 6 ? 1 : (draw < 8 ? 3 : 5);
}

} // namespace

BluetoothLink::BluetoothLink(const Setup& setup, Schedule schedule)
    : m_setup(setup), m_schedule(std::move(schedule))
{
}

double BluetoothLink::drop(int distance) const
{
    if (distance == 0)
        return 0;
    return distance == 1 ? kNextDoorDrop : BurstQueue::kUnheard;
}

void BluetoothLink::makeBurstsUntil(double ms, Random& random)
{
    while (m_bursts.madeUntilMs() < ms) {
        double start = m_bursts.madeUntilMs();
        const double on = m_schedule.nextOnMs(start, random);
        if (on > start) { // disconnected: the next slot after it comes back
            // Rounding up keeps hops on the slot grid: on again at 1.0 ms, the link resumes at
            // 1.25 ms.
            m_bursts.setMadeUntilMs(std::isinf(on) ? on : std::ceil(on / kSlotMs) * kSlotMs);
            continue;
        }
        int slotCount = 1;
        if (random.chance(m_setup.duty)) {
            slotCount = packetSlots(random);
            // Full slots come first, then a partly filled last one: three slots give 1.5 ms plus
            // up to 0.4.
            const double length = (slotCount - 1) * kSlotMs + 0.4 * kSlotMs + 0.4 * random.unit();
            m_bursts.push({start, start + length, m_setup.level - random.below(kDeepestFade + 1),
                           random.between(kFirstHopChannel, kLastHopChannel), 0});
        }
        m_bursts.setMadeUntilMs(start + slotCount * kSlotMs);
    }
}

std::optional<PlayedSource> BluetoothLink::played() const
{
    return PlayedSource{
        SourceKind::Hopper, 0, {{kFirstHopChannel, kLastHopChannel}}, m_schedule.spans()};
}
