#pragma once

#include "Random.h"
#include "SceneSources.h"

#include <QList>

#include <array>

// A believable 2.4 GHz band as the board's radio hears it, sweep after sweep: a low noise
// floor, three Wi-Fi networks on channels 1, 6 and 11, a hopping link and now and then a
// microwave oven. The same seed gives the same sweeps.
class Scene {
public:
    explicit Scene(quint32 seed);

    // The levels (0..31) of count channels from firstChannel on, for the next sweep.
    QList<int> sweep(int firstChannel, int count);

private:
    Random m_random;
    std::array<WifiNetwork, 3> m_wifi;
    FrequencyHopper m_hopper;
    MicrowaveOven m_oven;
};
