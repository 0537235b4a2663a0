#include "Scene.h"

#include <algorithm>

namespace {

// Wi-Fi channels 1, 6 and 11 are centred on 2412, 2437 and 2462 MHz.
inline constexpr int kWifi1Centre = 12;
inline constexpr int kWifi6Centre = 37;
inline constexpr int kWifi11Centre = 62;

// The three networks: a near, busy one, a middling one and a far, quiet one. The scene's seed
// picks their strength within these ranges.
WifiNetwork makeNetwork(int centre, int weakest, int strongest, double meanLoad, Random& random)
{
    return WifiNetwork(centre, random.between(weakest, strongest), meanLoad);
}

} // namespace

Scene::Scene(quint32 seed)
    : m_random(seed), m_wifi{makeNetwork(kWifi1Centre, 19, 25, 0.55, m_random),
                             makeNetwork(kWifi6Centre, 15, 20, 0.35, m_random),
                             makeNetwork(kWifi11Centre, 11, 16, 0.2, m_random)}
{
}

QList<int> Scene::sweep(int firstChannel, int count)
{
    for (WifiNetwork& network : m_wifi)
        network.advance(m_random);
    m_hopper.advance(m_random);
    m_oven.advance(m_random);

    QList<int> levels;
    levels.reserve(std::max(count, 0));
    for (int channel = firstChannel; channel < firstChannel + count; ++channel) {
        int level = noiseFloorLevel(m_random);
        for (WifiNetwork& network : m_wifi)
            level = std::max(level, network.levelAt(channel, m_random));
        level = std::max(level, m_hopper.levelAt(channel));
        level = std::max(level, m_oven.levelAt(channel, m_random));
        levels.append(std::min(level, kHighestLevel));
    }
    return levels;
}
