#pragma once

#include "PlayedSource.h"
#include "Random.h"
#include "SceneKind.h"
#include "SceneSources.h"
#include "SweepTiming.h"

#include <QList>

#include <memory>
#include <vector>

// A 2.4 GHz band as the board's radio hears it, sweep after sweep: a low noise floor and the
// sources the kind of scene puts on it. The default is a believable band: three Wi-Fi
// networks on channels 1, 6 and 11, a hopping link and now and then a microwave oven. The
// same seed gives the same sweeps. Sweeps follow one another without a pause, each taking
// sweepMs: the scenes played in time catch more of a bursty source in a slower sweep.
class Scene {
public:
    explicit Scene(quint32 seed, SceneKind kind = SceneKind::Default,
                   double sweepMs = kFiveFramesSweepMs);

    // The levels (0..31) of count channels from firstChannel on, for the next sweep.
    QList<int> sweep(int firstChannel, int count);
    // When the next sweep begins, in milliseconds since the first one began.
    double nextSweepMs() const { return double(m_sweepsMade) * m_sweepMs; }

    // What the scene has played so far (its sources that tell), for a benchmark to check a
    // source list against.
    QList<PlayedSource> playedSources() const;

private:
    Random m_random;
    std::vector<std::unique_ptr<RadioSource>> m_sources;
    double m_sweepMs;
    qint64 m_sweepsMade = 0;
};
