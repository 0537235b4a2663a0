#pragma once

#include <QtGlobal>

#include <optional>

class LinkHealth;

// An open link without a frame line for this long is worth a hint: the board sends several a
// second.
inline constexpr qint64 kQuietLinkMs = 5000;
// More bytes than two frame lines hold (about 250 bytes each) arrived without a frame line:
// they are no frames the program can read.
inline constexpr qint64 kBytesBeyondFrames = 512;
// Rates are counted over at least this long, so that they do not jump with each tick.
inline constexpr qint64 kRatePeriodMs = 1000;

enum class LinkHint {
    None,
    NoFrame,            // nothing comes: port, board power, speed
    BytesWithoutFrames, // something comes, but no frame: speed, or another device
};

struct HealthReport {
    bool connected = false;
    std::optional<double> framesPerSecond; // frame lines received; none before a period passed
    std::optional<double> shownPerSecond;  // frames the bars showed
    qint64 damagedFrames = 0;
    std::optional<qint64> sinceLastFrameMs; // none before the first frame line
    qint64 quietMs = 0;                     // open without a frame line
    LinkHint hint = LinkHint::None;
};

// What the link's counters say over time: rates from their changes, and what to check when
// an open link brings no frame. Times are milliseconds since 1970 UTC, as the counters' own.
class HealthWatch {
public:
    void setConnected(bool connected, const LinkHealth& counts, qint64 nowMs);
    HealthReport sample(const LinkHealth& counts, qint64 nowMs);

private:
    struct RateStart {
        qint64 atMs = 0;
        qint64 frameLines = 0;
        qint64 framesShown = 0;
    };

    void restartRates(const LinkHealth& counts, qint64 nowMs);
    LinkHint hintFor(const LinkHealth& counts, qint64 quietMs) const;

    bool m_connected = false;
    qint64 m_connectedAtMs = 0;
    std::optional<RateStart> m_rateStart; // none before the first sample
    std::optional<double> m_framesPerSecond;
    std::optional<double> m_shownPerSecond;
    // The byte count when the frame-line count last moved: what came since is no frame.
    qint64 m_frameLinesSeen = 0;
    qint64 m_bytesAtLastFrame = 0;
};
