/*
 * Draws the packets of one network along a single time line held in m_bursts: a random silence, a
 * packet, then for about four packets in five an acknowledgement. Each burst is queued on the
 * network's centre channel with one node's level, and drop() gives what the neighbouring channels
 * lose of that level. The extent told by played() reaches one channel to each side of the centre.
 */
#include "ZigbeeNetwork.h"

#include "PlanChannels.h"

#include <cmath>
#include <utility>

namespace {

inline constexpr double kShortestPacketMs = 0.6; // 20 bytes at 250 kbit/s
inline constexpr double kLongestPacketMs = 4.3;  // 133 bytes
inline constexpr double kTurnaroundMs = 0.2;
inline constexpr double kAcknowledgementMs = 0.35;
inline constexpr double kAcknowledgedShare = 0.8;
// O-QPSK at 2 Mchip/s: 1 MHz off its centre a little lower, 2 MHz off much lower.
inline constexpr double kSideDrop = 2;
inline constexpr double kFarSideDrop = 7;

} // namespace

double ZigbeeNetwork::drop(int distance) const
{
    switch (distance) {
    case 0:
        return 0;
    case 1:
        return kSideDrop;
    case 2:
        return kFarSideDrop;
    default:
        return BurstQueue::kUnheard;
    }
}

ZigbeeNetwork::ZigbeeNetwork(Setup setup)
    : m_setup(std::move(setup)), m_centre(zigbeeCentre(m_setup.planChannel))
{
}

int ZigbeeNetwork::nodeLevel(Random& random) const
{
    return m_setup.nodeLevels[std::size_t(random.below(int(m_setup.nodeLevels.size())))];
}

void ZigbeeNetwork::makeBurstsUntil(double ms, Random& random)
{
    while (m_bursts.madeUntilMs() < ms) {
        // An exponential gap, mean 1000 / packetsPerSecond ms, counted from the end of the last
        // burst: at 20 packets per second, a draw of 0.5 gives 50 × 0.693, about 34.7 ms of
        // silence.
        const double start = m_bursts.madeUntilMs() -
                             1000.0 / m_setup.packetsPerSecond * std::log(1.0 - random.unit());
        double end =
            start + kShortestPacketMs + random.unit() * (kLongestPacketMs - kShortestPacketMs);
        m_bursts.push({start, end, nodeLevel(random), m_centre, 0});
        if (random.chance(kAcknowledgedShare)) {
            const double ack = end + kTurnaroundMs;
            end = ack + kAcknowledgementMs;
            m_bursts.push({ack, end, nodeLevel(random), m_centre, 0});
        }
        // The next gap counts from the end of the acknowledgement when there is one, so the bursts
        // of this network never overlap. The last one may end after ms; the next call goes on from
        // there.
        m_bursts.setMadeUntilMs(end);
    }
}

std::optional<PlayedSource> ZigbeeNetwork::played() const
{
    return PlayedSource{
        SourceKind::Zigbee,
        m_setup.planChannel,
        {{std::max(kFirstChannel, m_centre - 1), std::min(kLastChannel, m_centre + 1)}},
        {{0, kForeverMs}}};
}
