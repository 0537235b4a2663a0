#include "Scene.h"

#include "SeededScenes.h"

#include <algorithm>

namespace {

// Wi-Fi channels 1, 6 and 11 are centred on 2412, 2437 and 2462 MHz.
inline constexpr int kWifi1Centre = 12;
inline constexpr int kWifi6Centre = 37;
inline constexpr int kWifi11Centre = 62;

// The carrier scene's transmitter: two channels well clear of Wi-Fi 6 and of the band's ends.
inline constexpr int kCarrierFirst = 60;
inline constexpr int kCarrierLast = 61;
inline constexpr int kCarrierLevel = 25;

// A network's strength is picked by the scene's seed within a range.
std::unique_ptr<RadioSource> makeNetwork(int centre, int weakest, int strongest, double meanLoad,
                                         Random& random, Airtime airtime = kBurstyAirtime)
{
    return std::make_unique<SweepWifiNetwork>(centre, random.between(weakest, strongest), meanLoad,
                                              airtime);
}

// The default band: a near, busy network, a middling one and a far, quiet one, a headset
// across the room and the oven.
RadioSources believableBand(Random& random)
{
    RadioSources sources;
    sources.push_back(makeNetwork(kWifi1Centre, 19, 25, 0.55, random));
    sources.push_back(makeNetwork(kWifi6Centre, 15, 20, 0.35, random));
    sources.push_back(makeNetwork(kWifi11Centre, 11, 16, 0.2, random));
    sources.push_back(
        std::make_unique<FrequencyHopper>(8, 17, FrequencyHopper::Connection::ComesAndGoes));
    sources.push_back(std::make_unique<MicrowaveOven>());
    return sources;
}

RadioSources sourcesOf(SceneKind kind, Random& random)
{
    RadioSources sources;
    switch (kind) {
    case SceneKind::Default:
    case SceneKind::WrongSpeed: // the board plays its usual band; only the port garbles it
        return believableBand(random);
    case SceneKind::Wifi6Busy:
        // Strong enough for the flat top and the edges (channels 27 and 47) to stay above
        // level 17, weak enough for the shoulders to stay below it from 15 MHz out.
        sources.push_back(makeNetwork(kWifi6Centre, 23, 25, 0.9, random, kStreamingAirtime));
        break;
    case SceneKind::Carrier:
        sources.push_back(
            std::make_unique<SteadyCarrier>(kCarrierFirst, kCarrierLast, kCarrierLevel));
        break;
    case SceneKind::Hopper:
        // Near enough for every hit to clear level 17, while the leak next door stays below.
        sources.push_back(
            std::make_unique<FrequencyHopper>(18, 22, FrequencyHopper::Connection::Steady));
        break;
    case SceneKind::Quiet:
        break;
    default:
        return seededSources(kind, random);
    }
    return sources;
}

} // namespace

Scene::Scene(quint32 seed, SceneKind kind, double sweepMs)
    : m_random(seed), m_sources(sourcesOf(kind, m_random)), m_sweepMs(sweepMs)
{
}

QList<int> Scene::sweep(int firstChannel, int count)
{
    const SweepTiming timing{nextSweepMs(), m_sweepMs / std::max(count, 1), firstChannel};
    ++m_sweepsMade;
    for (const auto& source : m_sources)
        source->advance(m_random, timing);

    QList<int> levels;
    levels.reserve(std::max(count, 0));
    for (int channel = firstChannel; channel < firstChannel + count; ++channel) {
        int level = noiseFloorLevel(m_random);
        for (const auto& source : m_sources)
            level = std::max(level, source->levelAt(channel, m_random));
        levels.append(std::min(level, kHighestLevel));
    }
    return levels;
}

QList<PlayedSource> Scene::playedSources() const
{
    QList<PlayedSource> played;
    for (const auto& source : m_sources) {
        if (const auto one = source->played())
            played.append(*one);
    }
    return played;
}
