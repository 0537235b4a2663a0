/*
 * Feeds sorted sweeps to the model as a caller's clock advances. The file's time is computed from
 * an anchor, a pair of clock and file times, so play(), setSpeed() and seek() each set a new
 * anchor once the position is settled. m_next marks the boundary between sweeps already given and
 * those to come, and tick() moves it forward.
 */
#include "RecordingPlayer.h"

#include <algorithm>

RecordingPlayer::RecordingPlayer(std::vector<Sweep> sweeps, AnalysisModel& model)
    : m_sweeps(std::move(sweeps)), m_model(model), m_next(m_sweeps.size())
{
    m_positionMs = endMs();
}

qint64 RecordingPlayer::startMs() const
{
    return m_sweeps.empty() ? 0 : m_sweeps.front().timeMs;
}

qint64 RecordingPlayer::endMs() const
{
    return m_sweeps.empty() ? 0 : m_sweeps.back().timeMs;
}

void RecordingPlayer::play(qint64 clockMs)
{
    if (atEnd())
        seek(startMs(), clockMs); // played again from the start
    m_playing = true;
    anchor(clockMs);
}

void RecordingPlayer::pause(qint64 clockMs)
{
    if (m_playing)
        m_positionMs = std::max(m_positionMs, std::min(fileTimeAt(clockMs), endMs()));
    m_playing = false;
}

void RecordingPlayer::setSpeed(int speed, qint64 clockMs)
{
    if (m_playing)
        m_positionMs = std::max(m_positionMs, std::min(fileTimeAt(clockMs), endMs()));
    // Changed after the elapsed time has been counted at the old speed: 2 s at ×10 stay 20 s of
    // file even when ×60 follows.
    m_speed = std::max(1, speed);
    anchor(clockMs);
}

void RecordingPlayer::seek(qint64 timeMs, qint64 clockMs)
{
    timeMs = std::clamp(timeMs, startMs(), endMs());
    m_model.clear();
    // From the oldest sweep the model would still keep then: an hour and a minute before the
    // last sweep up to that time.
    const auto before = [](qint64 ms, const Sweep& sweep) { return ms < sweep.timeMs; };
    const auto last = std::upper_bound(m_sweeps.begin(), m_sweeps.end(), timeMs, before);
    // The first case is that of an empty recording, since timeMs is clamped to the first sweep's
    // time or later.
    const qint64 keptFromMs =
        last == m_sweeps.begin() ? timeMs : std::prev(last)->timeMs - SweepHistory::kKeepMs;
    const auto byTime = [](const Sweep& sweep, qint64 ms) { return sweep.timeMs < ms; };
    m_next = std::size_t(std::lower_bound(m_sweeps.begin(), last, keptFromMs, byTime) -
                         m_sweeps.begin());
    while (m_next < m_sweeps.size() && m_sweeps[m_next].timeMs <= timeMs)
        m_model.addSweep(m_sweeps[m_next++]);
    m_positionMs = timeMs;
    m_model.moveTo(timeMs);
    if (atEnd())
        m_model.finish();
    anchor(clockMs);
}

qsizetype RecordingPlayer::tick(qint64 clockMs, qsizetype budget)
{
    if (!m_playing)
        return 0;
    const qint64 targetMs = fileTimeAt(clockMs);
    // At least one, so that each tick makes progress when sweeps are due.
    budget = std::max<qsizetype>(1, budget);
    qsizetype added = 0;
    while (added < budget && m_next < m_sweeps.size() && m_sweeps[m_next].timeMs <= targetMs) {
        m_model.addSweep(m_sweeps[m_next++]);
        ++added;
    }
    // Caught up: the model's time is the clock's; behind, the last sweep's.
    const bool caughtUp = m_next == m_sweeps.size() || m_sweeps[m_next].timeMs > targetMs;
    // Behind means the budget ran out after at least one sweep, so m_next - 1 is valid.
    const qint64 reachedMs = caughtUp ? std::min(targetMs, endMs()) : m_sweeps[m_next - 1].timeMs;
    // Keeps the position from going back when pause() or setSpeed() has already moved it past the
    // last sweep given.
    m_positionMs = std::max(m_positionMs, reachedMs);
    m_model.moveTo(m_positionMs);
    if (atEnd()) {
        m_model.finish();
        m_playing = false;
    }
    return added;
}

qint64 RecordingPlayer::fileTimeAt(qint64 clockMs) const
{
    // Anchored at file time 5000 and clock 1000, at ×10 a clock of 1200 gives 7000.
    return m_anchorFileMs + (clockMs - m_anchorClockMs) * m_speed;
}

void RecordingPlayer::anchor(qint64 clockMs)
{
    m_anchorClockMs = clockMs;
    m_anchorFileMs = m_positionMs;
}
