#pragma once

#include "Scene.h"
#include "Sweep.h"

#include <QDateTime>
#include <QList>

#include <cmath>

// The moment the scenes of the companion's tests begin.
inline const QDateTime kSceneStart(QDate(2026, 12, 17), QTime(12, 0));

// The sweeps the simulator's scene plays for `seconds`, one every sweepMs from kSceneStart.
inline QList<Sweep> sceneSweeps(SceneKind kind, quint32 seed, double sweepMs, int seconds)
{
    Scene scene(seed, kind, sweepMs);
    QList<Sweep> sweeps;
    while (scene.nextSweepMs() < seconds * 1000.0) {
        Sweep sweep;
        sweep.timeMs = kSceneStart.toMSecsSinceEpoch() + qint64(std::llround(scene.nextSweepMs()));
        const QList<int> levels = scene.sweep(kFirstChannel, kLastChannel);
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            sweep.setLevel(k, levels[k - 1]);
        sweeps.append(sweep);
    }
    return sweeps;
}
