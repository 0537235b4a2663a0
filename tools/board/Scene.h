#pragma once

#include "Random.h"
#include "SceneKind.h"
#include "SceneSources.h"

#include <QList>

#include <memory>
#include <vector>

// A 2.4 GHz band as the board's radio hears it, sweep after sweep: a low noise floor and the
// sources the kind of scene puts on it. The default is a believable band: three Wi-Fi
// networks on channels 1, 6 and 11, a hopping link and now and then a microwave oven. The
// same seed gives the same sweeps.
class Scene {
public:
    explicit Scene(quint32 seed, SceneKind kind = SceneKind::Default);

    // The levels (0..31) of count channels from firstChannel on, for the next sweep.
    QList<int> sweep(int firstChannel, int count);

private:
    Random m_random;
    std::vector<std::unique_ptr<RadioSource>> m_sources;
};
