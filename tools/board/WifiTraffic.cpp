/*
 * Plays a Wi-Fi network in scene time: beacons on a regular beat and traffic bursts with random
 * gaps, each in a queue of its own. advance() keeps the sweep's timing and drops what ended before
 * it, so it must run before levelAt(), which extends both queues to the end of the channel's dwell
 * and takes the strongest burst heard in it. A slower sweep dwells longer on each channel and so
 * catches more bursts.
 */
#include "WifiTraffic.h"

#include "PlanChannels.h"
#include "WifiMask.h"

#include <algorithm>
#include <cmath>

namespace {

inline constexpr double kBeaconIntervalMs = 102.4;
inline constexpr double kShortestBeaconMs = 1.5; // a beacon at 1 Mbit/s
inline constexpr double kLongestBeaconMs = 2.5;
inline constexpr double kShortestBurstMs = 0.2; // a frame and its acknowledgement
inline constexpr double kLongestBurstMs = 2.5;  // an aggregate of frames
inline constexpr double kMeanBurstMs = (kShortestBurstMs + kLongestBurstMs) / 2;
inline constexpr double kLoadStepMs = 200; // the load wanders every so often
inline constexpr double kLeastLoad = 0.005;
inline constexpr double kMostLoad = 0.95;
inline constexpr double kAccessPointShare = 0.6; // of the traffic bursts
inline constexpr double kSecondaryOffset = 10;   // MHz from primary to the 40 MHz centre

// Turns an even draw into an exponential one; 0.5 gives 0.69 of the mean. Taking the draw from 1
// makes a draw of 0 a gap of 0 instead of the logarithm of 0.
double exponential(double mean, Random& random)
{
    return -mean * std::log(1.0 - random.unit());
}

// The mask alone would go on falling gently without end. This cuts it off 20 MHz from the centre
// for a 20 MHz network, where the drop has reached 13.4, and at 30 MHz for a wide one.
double wifiDrop(int distance, int flatHalf)
{
    if (distance > flatHalf + kWifiShoulderWidth)
        return BurstQueue::kUnheard;
    return wifiMaskDrop(distance, flatHalf);
}

} // namespace

// The traffic centre is computed from the beacon centre, and members are initialised in the order
// they are declared, so the beacon centre must stay declared first.
WifiTraffic::WifiTraffic(const Setup& setup)
    : m_setup(setup), m_beaconCentre(wifiCentre(setup.planChannel)),
      m_trafficCentre(m_beaconCentre + (setup.wide40 ? int(kSecondaryOffset) : 0)),
      m_trafficFlatHalf(setup.wide40 ? kWifi40FlatHalfWidth : kWifiFlatHalfWidth),
      m_load(setup.meanLoad)
{
}

void WifiTraffic::advance(Random&, const SweepTiming& timing)
{
    m_timing = timing;
    m_beacons.dropEndedBefore(timing.startMs);
    m_traffic.dropEndedBefore(timing.startMs);
}

void WifiTraffic::makeBeaconsUntil(double ms, Random& random)
{
    while (m_beacons.madeUntilMs() < ms) {
        const double start = m_beacons.madeUntilMs() + random.unit(); // a little jitter
        m_beacons.push(
            {start,
             start + kShortestBeaconMs + random.unit() * (kLongestBeaconMs - kShortestBeaconMs),
             m_setup.accessPointLevel, m_beaconCentre, kWifiFlatHalfWidth});
        // The beat moves on by the bare interval, without the jitter, so the jitter does not add
        // up from beacon to beacon.
        m_beacons.setMadeUntilMs(m_beacons.madeUntilMs() + kBeaconIntervalMs);
    }
}

void WifiTraffic::makeTrafficUntil(double ms, Random& random)
{
    while (m_traffic.madeUntilMs() < ms) {
        const double start = m_traffic.madeUntilMs();
        // The load moves in steps of scene time, so the length of a sweep does not change how fast
        // it wanders.
        while (m_loadDrawnMs < start) {
            // Quiet spells and busy spells of a few seconds, around the mean.
            m_load += (random.unit() - 0.5) * 0.1 + (m_setup.meanLoad - m_load) * 0.05;
            // The lower bound also keeps the division by the load below away from 0.
            m_load = std::clamp(m_load, kLeastLoad, kMostLoad);
            m_loadDrawnMs += kLoadStepMs;
        }
        const double length =
            kShortestBurstMs + random.unit() * (kLongestBurstMs - kShortestBurstMs);
        const int level =
            random.chance(kAccessPointShare) ? m_setup.accessPointLevel : m_setup.stationLevel;
        m_traffic.push({start, start + length, level, m_trafficCentre, m_trafficFlatHalf});
        // The mean gap makes bursts fill the share of time the load asks for: at a load of 0.25 it
        // is 1.35 * 0.75 / 0.25 = 4.05 ms, so 1.35 ms in every 5.4 is on air.
        const double idle = exponential(kMeanBurstMs * (1 - m_load) / m_load, random);
        m_traffic.setMadeUntilMs(start + length + idle);
    }
}

int WifiTraffic::levelAt(int channel, Random& random)
{
    const double from = m_timing.readingStartMs(channel);
    const double to = m_timing.readingEndMs(channel);
    makeBeaconsUntil(to, random);
    makeTrafficUntil(to, random);
    const int heard = std::max(m_beacons.strongestIn(from, to, channel, wifiDrop),
                               m_traffic.strongestIn(from, to, channel, wifiDrop));
    // Silence gets no wobble, or the +1 would show a level where nothing is heard.
    if (heard == 0)
        return 0;
    return std::max(0, heard + random.between(-2, 1));
}

std::optional<PlayedSource> WifiTraffic::played() const
{
    PlayedSource played;
    // One more than the flat part on each side: channel 6, centre 37, is reported as 27 to 47.
    const int flatHalf = m_trafficFlatHalf + 1; // the occupied width: 20 or 40 MHz
    played.kind = m_setup.wide40 ? SourceKind::Wideband : SourceKind::Wifi;
    // A 40 MHz network covers more than one channel of the plan, so it is reported with 0 and
    // known by its range of channels.
    played.planChannel = m_setup.wide40 ? 0 : m_setup.planChannel;
    played.channels = {{std::max(kFirstChannel, m_trafficCentre - flatHalf),
                        std::min(kLastChannel, m_trafficCentre + flatHalf)}};
    played.times = {{0, kForeverMs}};
    return played;
}
