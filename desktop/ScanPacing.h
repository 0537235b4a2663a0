#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>

// Shorter than the refresh, so that a timer a little early still asks, and well above the
// 10 s NetworkManager keeps between scans.
inline constexpr std::chrono::milliseconds kShortestScanGap{25000};
// After a refused request: the first wait, doubled at each refusal up to the longest.
inline constexpr std::chrono::milliseconds kFirstScanBackOff{60000};
inline constexpr std::chrono::milliseconds kLongestScanBackOff{15 * 60000};

// When to ask a Wi-Fi device for a new scan: never while its last scan, whoever asked for
// it, is recent, never twice within the shortest gap, and, once it refused, not before a
// wait that grows with each refusal. Times are milliseconds on the device's own clock.
class ScanPacing {
public:
    // lastScanMs: when the device last scanned, if it says.
    bool mayRequest(qint64 nowMs, std::optional<qint64> lastScanMs) const;

    void requested(qint64 nowMs);
    void accepted();
    void refused(qint64 nowMs);

private:
    std::optional<qint64> m_lastRequestMs;
    std::optional<qint64> m_refusedUntilMs;
    std::chrono::milliseconds m_backOff = kFirstScanBackOff;
};
