#include "FrameGenerator.h"

#include <utility>

namespace {
// Damage and garbling draw from sequences of their own so that they leave the scene unchanged.
inline constexpr quint32 kDamageStream = 0x9E3779B9u;
inline constexpr quint32 kWrongSpeedStream = 0x85EBCA6Bu;

std::optional<WrongSpeedBytes> wrongSpeedBytes(quint32 seed, SceneKind scene)
{
    if (scene != SceneKind::WrongSpeed)
        return std::nullopt;
    return WrongSpeedBytes(seed ^ kWrongSpeedStream);
}
} // namespace

FrameGenerator::FrameGenerator(quint32 seed, LineEnd lineEnd, DamagePlan damage, SceneKind scene,
                               double sweepMs)
    : m_scene(seed, scene, sweepMs), m_damageRandom(seed ^ kDamageStream),
      m_wrongSpeed(wrongSpeedBytes(seed, scene)), m_lineEnd(lineEnd), m_damage(std::move(damage))
{
}

void FrameGenerator::setScanRange(int firstChannel, int channelCount)
{
    m_firstChannel = firstChannel;
    m_channelCount = channelCount;
}

QByteArray FrameGenerator::next()
{
    ++m_framesMade;
    FrameParts frame =
        makeFrame(m_firstChannel, m_scene.sweep(m_firstChannel, m_channelCount), m_lineEnd);
    if (m_wrongSpeed) // the board sent its frame; a port at the wrong speed got this instead
        return m_wrongSpeed->next(frame.bytes().size());
    if (!m_damage.kinds.isEmpty() && m_damage.every > 0 && m_framesMade % m_damage.every == 0) {
        const DamageKind kind = m_damage.kinds[m_framesDamaged % m_damage.kinds.size()];
        ++m_framesDamaged;
        applyDamage(kind, frame, m_damageRandom);
    }
    return frame.bytes();
}

QByteArray FrameGenerator::frameOf(const QList<int>& levels) const
{
    return makeFrame(m_firstChannel, levels, m_lineEnd).bytes();
}
