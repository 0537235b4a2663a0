/*
 * Makes the radio bursts of a set of advertising devices, up to the time asked for. m_nextEventMs
 * holds the next event of the device at the same index in m_devices. The earliest event is taken
 * first, its packets go to m_bursts, and the device's next event is then drawn from the one just
 * played.
 */
#include "BleAdvertisers.h"

#include "PlanChannels.h"

#include <algorithm>

namespace {

inline constexpr double kPacketMs = 0.376; // 31 bytes of advertising data at 1 Mbit/s
inline constexpr double kPacketSpacingMs = 0.5;
inline constexpr double kMostAdvertisingDelayMs = 10;
inline constexpr double kSideDrop = 5; // a 2 MHz channel read 1 MHz off its centre

} // namespace

// The first events are spread out: two devices at 300 ms begin at 75 and 225 ms.
BleAdvertisers::BleAdvertisers(std::vector<Device> devices)
    : m_devices(std::move(devices)), m_nextEventMs(m_devices.size(), 0.0)
{
    // The devices were switched on at different times.
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        m_nextEventMs[i] = m_devices[i].intervalMs * (double(i) + 0.5) / double(m_devices.size());
}

double BleAdvertisers::drop(int distance) const
{
    if (distance == 0)
        return 0;
    return distance == 1 ? kSideDrop : BurstQueue::kUnheard;
}

void BleAdvertisers::makeBurstsUntil(double ms, Random& random)
{
    while (true) {
        const auto next = std::min_element(m_nextEventMs.begin(), m_nextEventMs.end());
        // No device gives end(). An event at exactly ms waits for the next call.
        if (next == m_nextEventMs.end() || *next >= ms)
            return;
        const Device& device = m_devices[std::size_t(next - m_nextEventMs.begin())];
        double start = *next;
        for (int channel : kBleAdvertisingChannels) {
            m_bursts.push({start, start + kPacketMs, device.level, channel, 0});
            start += kPacketSpacingMs;
        }
        *next += device.intervalMs + random.unit() * kMostAdvertisingDelayMs;
    }
}

std::optional<PlayedSource> BleAdvertisers::played() const
{
    PlayedSource played{SourceKind::Ble, 0, {}, {{0, kForeverMs}}};
    for (int channel : kBleAdvertisingChannels)
        played.channels.append(
            {std::max(kFirstChannel, channel - 1), std::min(kLastChannel, channel + 1)});
    return played;
}
