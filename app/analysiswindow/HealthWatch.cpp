/*
 * Derives rates, quiet time and a hint from counters that only give totals. It keeps two
 * baselines: one for the rates, renewed each period, and one for the bytes, renewed when the
 * frame-line count moves. Both advance only when sample() or setConnected() is called, so sample()
 * must be called regularly.
 */
#include "HealthWatch.h"

#include "LinkHealth.h"

#include <algorithm>

void HealthWatch::setConnected(bool connected, const LinkHealth& counts, qint64 nowMs)
{
    // Only a change from closed to open restarts the quiet time; being told "connected" again does
    // not.
    if (connected && !m_connected) {
        m_connectedAtMs = nowMs;
        m_frameLinesSeen = counts.frameLines();
        m_bytesAtLastFrame = counts.bytesReceived();
    }
    m_connected = connected;
    restartRates(counts, nowMs);
}

void HealthWatch::restartRates(const LinkHealth& counts, qint64 nowMs)
{
    m_rateStart = RateStart{nowMs, counts.frameLines(), counts.framesShown()};
    m_framesPerSecond.reset();
    m_shownPerSecond.reset();
}

HealthReport HealthWatch::sample(const LinkHealth& counts, qint64 nowMs)
{
    if (counts.frameLines() != m_frameLinesSeen) {
        m_frameLinesSeen = counts.frameLines();
        m_bytesAtLastFrame = counts.bytesReceived();
    }
    const qint64 period = m_rateStart ? nowMs - m_rateStart->atMs : -1;
    if (period < 0) { // the first sample, or the system clock went back
        restartRates(counts, nowMs);
    } else if (period >= kRatePeriodMs) {
        // 6 frame lines over 1500 ms give 4.0 per second. Dividing by the real period keeps the
        // rate right when ticks come late; between periods the last rates stand.
        m_framesPerSecond = (counts.frameLines() - m_rateStart->frameLines) * 1000.0 / period;
        m_shownPerSecond = (counts.framesShown() - m_rateStart->framesShown) * 1000.0 / period;
        m_rateStart = RateStart{nowMs, counts.frameLines(), counts.framesShown()};
    }

    HealthReport report;
    report.connected = m_connected;
    report.framesPerSecond = m_framesPerSecond;
    report.shownPerSecond = m_shownPerSecond;
    report.damagedFrames = counts.damagedFrames();
    if (const std::optional<qint64> last = counts.lastFrameAt())
        report.sinceLastFrameMs = std::max<qint64>(0, nowMs - *last);
    if (m_connected) {
        // Counts from the later of the two times, so silence before the opening is left out:
        // opened at 10,000, last frame at 4,000, now 16,000 gives 6,000 ms.
        const qint64 quietFrom = std::max(m_connectedAtMs, counts.lastFrameAt().value_or(0));
        report.quietMs = std::max<qint64>(0, nowMs - quietFrom);
        report.hint = hintFor(counts, report.quietMs);
    }
    return report;
}

LinkHint HealthWatch::hintFor(const LinkHealth& counts, qint64 quietMs) const
{
    if (quietMs < kQuietLinkMs)
        return LinkHint::None;
    if (counts.bytesReceived() - m_bytesAtLastFrame > kBytesBeyondFrames)
        return LinkHint::BytesWithoutFrames;
    return LinkHint::NoFrame;
}
