/*
 * Decides from stored times whether a scan may be asked for; callers pass the current time in.
 */
#include "ScanPacing.h"

#include <algorithm>

namespace {

bool isRecent(qint64 nowMs, std::optional<qint64> thenMs)
{
    // An absent time is not recent; 24999 ms ago is, 25000 is not.
    return thenMs && nowMs - *thenMs < kShortestScanGap.count();
}

} // namespace

bool ScanPacing::mayRequest(qint64 nowMs, std::optional<qint64> lastScanMs) const
{
    if (isRecent(nowMs, m_lastRequestMs) || isRecent(nowMs, lastScanMs))
        return false;
    return !m_refusedUntilMs || nowMs >= *m_refusedUntilMs;
}

void ScanPacing::requested(qint64 nowMs)
{
    m_lastRequestMs = nowMs;
}

void ScanPacing::accepted()
{
    m_refusedUntilMs.reset();
    m_backOff = kFirstScanBackOff;
}

void ScanPacing::refused(qint64 nowMs)
{
    m_refusedUntilMs = nowMs + m_backOff.count();
    // Successive refusals wait 1, 2, 4, 8, then 15 minutes, as 16 is capped.
    m_backOff = std::min(m_backOff * 2, kLongestScanBackOff);
}
