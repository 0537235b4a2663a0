#pragma once

#include "Damage.h"
#include "FrameFormat.h"
#include "Random.h"
#include "Scene.h"
#include "SceneKind.h"
#include "WrongSpeedBytes.h"

#include <QByteArray>
#include <QList>

#include <optional>

// Which frames a test wants spoiled: every nth frame, taking the kinds in turn.
struct DamagePlan {
    QList<DamageKind> kinds;
    int every = 1;
};

// The frames the board sends: the scene's next sweep, formatted, and spoiled when the plan
// says so; in the wrong-speed scene, as many random bytes as the frame would take. A seed
// gives the same bytes every run.
class FrameGenerator {
public:
    FrameGenerator(quint32 seed, LineEnd lineEnd, DamagePlan damage = {},
                   SceneKind scene = SceneKind::Default, double sweepMs = kFiveFramesSweepMs);

    // The header's first channel and channel count, as the board's parameters set them.
    void setScanRange(int firstChannel, int channelCount);

    QByteArray next();
    // A clean frame of the given levels from the current first channel, counting them.
    QByteArray frameOf(const QList<int>& levels) const;

private:
    Scene m_scene;
    Random m_damageRandom;
    std::optional<WrongSpeedBytes> m_wrongSpeed;
    LineEnd m_lineEnd;
    DamagePlan m_damage;
    int m_firstChannel = 1;
    int m_channelCount = 80;
    qint64 m_framesMade = 0;
    qint64 m_framesDamaged = 0;
};
