/*
 * Sends sweeps to one of two stores: the digest with running statistics, or, when a span is asked,
 * a bounded history that old sweeps leave as new ones come. sweeps() hides which one is in use,
 * and statistics() counts the history afresh at each call.
 */
#include "RenderSelection.h"

#include <algorithm>

namespace {

// A span's sweeps at the line's rate and above, so that no sweep of it is pushed out.
qsizetype spanCapacity(qint64 spanMs)
{
    // A 60000 ms span gives (60 + 1) * 16 = 976 sweeps; the added second covers what the division
    // drops.
    return qsizetype(spanMs / 1000 + 1) * 16;
}

} // namespace

RenderSelection::RenderSelection(TimeWindow window, std::optional<qint64> spanMs, int rows)
    : m_window(std::move(window)), m_spanMs(spanMs), m_digest(rows)
{
    // One less than the span, as both ends count: fromMs() to toMs() holds exactly spanMs
    // milliseconds.
    if (m_spanMs)
        m_span.emplace(spanCapacity(*m_spanMs), *m_spanMs - 1);
}

bool RenderSelection::add(const Sweep& sweep)
{
    if (!m_anchored) {
        m_window.anchor(sweep.timeMs);
        m_anchored = true;
        if (m_window.isEmpty())
            return false;
    }
    if (!m_window.contains(sweep.timeMs))
        return true;
    // Ending at --to, the span starts a span before it.
    if (m_span && m_window.hasTo() && sweep.timeMs < m_window.toMs() - *m_spanMs)
        return true;
    if (isEmpty())
        m_firstMs = sweep.timeMs;
    m_lastMs = sweep.timeMs;
    if (m_span) {
        m_span->append(sweep);
    } else {
        m_digest.add(sweep);
        m_statistics.add(sweep);
    }
    return true;
}

const SweepSequence& RenderSelection::sweeps() const
{
    if (m_span)
        return *m_span;
    return m_digest;
}

LevelStatistics RenderSelection::statistics() const
{
    if (!m_span)
        return m_statistics;
    LevelStatistics statistics;
    for (qsizetype i = 0; i < m_span->size(); ++i)
        statistics.add(m_span->at(i));
    return statistics;
}

qint64 RenderSelection::firstMs() const
{
    return m_span && !m_span->isEmpty() ? m_span->at(0).timeMs : m_firstMs;
}

qint64 RenderSelection::toMs() const
{
    // --to itself is outside the window, so the last millisecond covered is the one before.
    return m_window.hasTo() ? m_window.toMs() - 1 : m_lastMs;
}

qint64 RenderSelection::fromMs() const
{
    if (m_spanMs)
        return toMs() - *m_spanMs + 1;
    return m_window.hasFrom() ? m_window.fromMs() : m_firstMs;
}
