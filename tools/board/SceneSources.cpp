/*
 * Makes the noise floor and a set of sources that live sweep by sweep. For each source advance()
 * settles what holds for a whole sweep, such as the load, the hops or the oven's position, and
 * levelAt() then answers channel by channel from that state, with some fresh random wobble. These
 * sources ignore the sweep's timing, so their chances count per sweep and not per second. The
 * draws come from the sequence passed in, so adding, dropping or moving one changes what the same
 * seed plays afterwards.
 */
#include "SceneSources.h"

#include "WifiMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The mask is heard no further than its shoulder.
inline constexpr int kShoulderEnd = kWifiFlatHalfWidth + kWifiShoulderWidth; // MHz

inline constexpr double kBeaconHeard = 0.35; // a beacon every 100 ms against a sweep of ~200 ms

inline constexpr int kFirstHopChannel = 2; // Bluetooth hops over 2402..2480 MHz
inline constexpr int kLastHopChannel = 80;

// One start in 250 idle sweeps on average, which is 50 s at 200 ms a sweep.
inline constexpr double kOvenStartsPerSweep = 1.0 / 250;
inline constexpr double kOvenCentreChannel = 57; // 2.457 GHz
inline constexpr double kOvenDriftMhz = 7;

} // namespace

int noiseFloorLevel(Random& random)
{
    // Weights of levels 0..4, out of 100.
    static constexpr int kWeights[] = {20, 35, 27, 13, 5};
    // Takes the weights off the draw until it falls inside one: 60 becomes 40, then 5, which is
    // below 27, so the level is 2. The weights must add up to 100, or the loop could run past the
    // table.
    int draw = random.below(100);
    int level = 0;
    while (draw >= kWeights[level]) {
        draw -= kWeights[level];
        ++level;
    }
    return level;
}

SweepWifiNetwork::SweepWifiNetwork(int centreChannel, int peakLevel, double meanLoad,
                                   Airtime airtime)
    : m_centreChannel(centreChannel), m_peakLevel(peakLevel), m_meanLoad(meanLoad),
      m_airtime(airtime), m_load(meanLoad)
{
}

void SweepWifiNetwork::advance(Random& random, const SweepTiming&)
{
    // Load wanders around its mean, so quiet spells and busy spells last a few seconds.
    m_load += (random.unit() - 0.5) * 0.1 + (m_meanLoad - m_load) * 0.05;
    // Keeps a quiet network from falling silent for good and a busy one from never pausing.
    m_load = std::clamp(m_load, 0.02, 0.95);
    m_busy = random.chance(m_load);
    // Drawn anew, because levelAt() leaves the state of the last channel it stepped through.
    m_onAir = random.chance(m_airtime.startOnAir);
    if (random.chance(kBeaconHeard)) {
        // The first channel lies at most 6 above the centre and the last at most 3 further, so the
        // beacon stays within the flat 9 MHz of the mask.
        m_beaconFirst =
            m_centreChannel + random.between(-kWifiFlatHalfWidth, kWifiFlatHalfWidth - 3);
        m_beaconLast = m_beaconFirst + random.between(1, 3);
    } else {
        m_beaconFirst = 0;
        m_beaconLast = -1;
    }
}

int SweepWifiNetwork::levelAt(int channel, Random& random)
{
    const int distance = std::abs(channel - m_centreChannel);
    if (distance > kShoulderEnd)
        return 0;
    // Each call moves the on-air state one step, so the channels must be asked once each and in
    // order. With a stay chance of 0.85 a burst covers about 7 channels in a row, and with a
    // return chance of 0.35 a gap covers about 3.
    if (m_busy)
        m_onAir = random.chance(m_onAir ? m_airtime.stayOnAir : m_airtime.backOnAir);
    const bool beacon = channel >= m_beaconFirst && channel <= m_beaconLast;
    if (!(m_busy && m_onAir) && !beacon)
        return 0;
    // A peak of 24 heard 12 MHz from the centre loses 8.6 and reads 15 when the wobble is 0.
    const double level = m_peakLevel + random.between(-2, 1) - wifiMaskDrop(distance);
    return std::max(0, int(std::lround(level)));
}

FrequencyHopper::FrequencyHopper(int weakestHit, int strongestHit, Connection connection)
    : m_weakestHit(weakestHit), m_strongestHit(strongestHit), m_connection(connection)
{
}

void FrequencyHopper::advance(Random& random, const SweepTiming&)
{
    // Connections come and go; a connected link is caught a few times per sweep.
    if (m_connection == Connection::ComesAndGoes && random.chance(m_connected ? 0.03 : 0.1))
        m_connected = !m_connected;
    // Cleared before the return below, so a link that has dropped does not replay its last hops.
    m_hits.clear();
    if (!m_connected)
        return;
    // Two hops may land on the same or neighbouring channels; levelAt() then takes the stronger.
    // The braces below fix the order of the two draws, channel first, which call arguments would
    // not.
    const int hitCount = random.between(1, 4);
    for (int i = 0; i < hitCount; ++i)
        m_hits.append({random.between(kFirstHopChannel, kLastHopChannel),
                       random.between(m_weakestHit, m_strongestHit)});
}

int FrequencyHopper::levelAt(int channel, Random&)
{
    // Starting from 0 keeps the leak of a weak hit from going negative. A hit of 20 on channel 40
    // gives 13 on channels 39 and 41.
    int level = 0;
    for (const Hit& hit : m_hits) {
        if (hit.channel == channel)
            level = std::max(level, hit.level);
        else if (std::abs(hit.channel - channel) == 1)
            level = std::max(level, hit.level - 7); // a little energy leaks next door
    }
    return level;
}

void MicrowaveOven::advance(Random& random, const SweepTiming&)
{
    // The count of sweeps left is also the on/off state: at 0 the oven is idle and may start. Peak
    // level and starting phase hold for the whole run, while width and chopping are redrawn each
    // sweep.
    if (m_sweepsLeft == 0) {
        if (!random.chance(kOvenStartsPerSweep))
            return;
        m_sweepsLeft = random.between(25, 90);
        m_phase = random.unit() * 6.283;
        m_peakLevel = random.between(24, kHighestLevel);
    }
    --m_sweepsLeft;
    // A full swing of the drift takes about 18 sweeps (6.283 / 0.35) and moves the centre between
    // 50 and 64.
    m_phase += 0.35;
    m_centre = kOvenCentreChannel + kOvenDriftMhz * std::sin(m_phase);
    m_halfWidth = random.between(6, 10);
    m_segmentLength = random.between(4, 8);
    m_segmentOffset = random.below(2 * m_segmentLength);
}

int MicrowaveOven::levelAt(int channel, Random& random)
{
    // This also guards the division below, since the half-width is 0 until the oven first starts.
    if (m_sweepsLeft == 0)
        return 0;
    // On and off stretches alternate along the channels: with a length of 5 and an offset of 3,
    // channels 2 to 6 are silent and 7 to 11 are heard.
    const bool magnetronOn = ((channel + m_segmentOffset) / m_segmentLength) % 2 == 0;
    if (!magnetronOn)
        return 0;
    // The hump is a parabola that loses 10 levels at one half-width from the centre and 40 at two,
    // where the clamp brings it to 0.
    const double spread = (channel - m_centre) / m_halfWidth;
    const double level = m_peakLevel - 10.0 * spread * spread + random.between(-1, 1);
    return std::clamp(int(std::lround(level)), 0, kHighestLevel);
}

SteadyCarrier::SteadyCarrier(int firstChannel, int lastChannel, int level)
    : m_firstChannel(firstChannel), m_lastChannel(lastChannel), m_level(level)
{
}

int SteadyCarrier::levelAt(int channel, Random& random)
{
    if (channel < m_firstChannel || channel > m_lastChannel)
        return 0;
    return m_level + random.between(-1, 1); // the radio's reading wobbles a little
}
