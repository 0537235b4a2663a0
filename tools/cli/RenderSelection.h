#pragma once

#include "LevelStatistics.h"
#include "SweepDigest.h"
#include "SweepHistory.h"
#include "TimeWindow.h"

#include <optional>

// The sweeps render draws, taken from a recording read once from start to end: those of the
// --from/--to window, and with --span only the last span of it (ending at --to when given, at
// the last sweep otherwise). A whole window is kept as a digest, in bounded memory however
// long; a span as its own sweeps.
class RenderSelection {
public:
    // `rows`: the picture's height, for the digest.
    RenderSelection(TimeWindow window, std::optional<qint64> spanMs, int rows);

    // False, with nothing kept, when the first sweep shows --to at or before --from.
    bool add(const Sweep& sweep);

    bool isEmpty() const { return sweeps().size() == 0; }
    const SweepSequence& sweeps() const;
    LevelStatistics statistics() const;
    // The first and last sweeps kept.
    qint64 firstMs() const;
    qint64 lastMs() const { return m_lastMs; }
    // The stretch of time the picture covers, both ends included.
    qint64 fromMs() const;
    qint64 toMs() const;

private:
    TimeWindow m_window;
    std::optional<qint64> m_spanMs;
    bool m_anchored = false;
    SweepDigest m_digest;
    std::optional<SweepHistory> m_span;
    LevelStatistics m_statistics; // of the digest's sweeps, which it merges
    qint64 m_firstMs = 0;
    qint64 m_lastMs = 0;
};
