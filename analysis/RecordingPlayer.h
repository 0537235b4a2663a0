#pragma once

#include "AnalysisModel.h"

#include <vector>

// Plays a recording into a model as it was received, at ×1, ×10 or ×60: the holds, the events
// and the occupancy grow as they did live. The file's time runs from a monotonic clock the
// caller reads (clockMs), so a system clock set back or forward changes nothing; a tick takes
// at most a budget of sweeps, the rest at the next ones, so that a window stays responsive at
// ×60 on a busy file. A seek rebuilds the model from the hour before the point only: nothing
// the model keeps reaches back further (its history is an hour and a minute), so a seek costs
// at most an hour's sweeps whatever the file's length.
class RecordingPlayer {
public:
    // The file's sweeps in order, and the model that read them all: the player stands at the
    // file's end.
    RecordingPlayer(std::vector<Sweep> sweeps, AnalysisModel& model);

    qint64 startMs() const;
    qint64 endMs() const;
    // The file's time the model has reached.
    qint64 positionMs() const { return m_positionMs; }
    bool isPlaying() const { return m_playing; }
    bool atEnd() const { return m_next == m_sweeps.size(); }
    int speed() const { return m_speed; }

    void play(qint64 clockMs);
    void pause(qint64 clockMs);
    void setSpeed(int speed, qint64 clockMs);
    // The model as it was at the file's timeMs; playing goes on from there.
    void seek(qint64 timeMs, qint64 clockMs);
    // While playing, the sweeps up to where the clock has brought the file's time go into the
    // model, at most `budget` (at least one) of them. Returns how many went in; at the file's end
    // the model is told it is finished and playing stops.
    qsizetype tick(qint64 clockMs, qsizetype budget);

private:
    qint64 fileTimeAt(qint64 clockMs) const;
    void anchor(qint64 clockMs);

    std::vector<Sweep> m_sweeps;
    AnalysisModel& m_model;
    std::size_t m_next = 0; // the next sweep to go in
    qint64 m_positionMs = 0;
    bool m_playing = false;
    int m_speed = 1;
    qint64 m_anchorClockMs = 0; // when the file's time was at m_anchorFileMs
    qint64 m_anchorFileMs = 0;
};
