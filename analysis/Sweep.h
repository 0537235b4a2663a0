#pragma once

#include "ChannelLevels.h"

#include <QByteArrayView>

#include <array>
#include <limits>
#include <optional>

// A two-character level field reads -9 to 99 (a received 0 is kept as 1).
inline constexpr int kLowestSweepLevel = -9;
inline constexpr int kHighestSweepLevel = 99;
inline constexpr int kSweepLevelCount = kHighestSweepLevel - kLowestSweepLevel + 1;

// One sweep of the band as the analysis keeps it: when its frame line ended and the level
// of each channel the frame reached, read by the frame reader's rules (a received 0 is 1,
// a missing field carries the level before it). 88 bytes, so an hour of sweeps at the
// line's full rate fits in a few megabytes.
struct Sweep {
    static constexpr qint8 kNoLevel = std::numeric_limits<qint8>::min();

    qint64 timeMs = 0; // milliseconds since 1970-01-01 UTC
    std::array<qint8, kLastChannel> levels = filled();

    bool hasLevel(int channel) const { return levels[std::size_t(channel - 1)] != kNoLevel; }
    // The level of a channel from 1 to 80; only meaningful where hasLevel().
    int level(int channel) const { return levels[std::size_t(channel - 1)]; }
    void setLevel(int channel, int level);

    friend bool operator==(const Sweep& a, const Sweep& b)
    {
        return a.timeMs == b.timeMs && a.levels == b.levels;
    }
    friend bool operator!=(const Sweep& a, const Sweep& b) { return !(a == b); }

private:
    static std::array<qint8, kLastChannel> filled()
    {
        std::array<qint8, kLastChannel> none;
        none.fill(kNoLevel);
        return none;
    }
};

// The sweep a frame line stands for. Every level the reader can give fits in a byte.
Sweep sweepFromFrameLine(QByteArrayView line, qint64 timeMs);

// The highest level among the channels firstChannel to lastChannel that the sweep reached;
// none when it reached none of them.
std::optional<int> highestLevel(const Sweep& sweep, int firstChannel, int lastChannel);
