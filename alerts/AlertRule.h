#pragma once

#include <QString>

#include <variant>

// The durations a rule may name: a second to a day; an occupancy keeps each sweep of its
// window, so its window is an hour at most.
inline constexpr qint64 kShortestRuleMs = 1000;
inline constexpr qint64 kLongestRuleMs = 24 * 3600 * 1000;
inline constexpr qint64 kLongestOccupancyMs = 3600 * 1000;

// "wifi-6 occupancy >= 30% for 60s": over the last windowMs, the share of the sweeps in
// which a channel of the band stood at or above the threshold.
struct OccupancyRule {
    std::size_t bandIndex = 0; // in allBands()
    int percent = 0;
    qint64 windowMs = 0;
};

// "channel 40-60 level >= 22 for 5s": a channel of the range at or above the level, held
// that long (from the first sweep, without "for").
struct LevelRule {
    int firstChannel = 0;
    int lastChannel = 0;
    int level = 0;
    qint64 holdMs = 0;
};

// "kind microwave": a source of that kind on the air.
struct KindRule {
    QString kind;
};

// "no-frames for 10s": no frame line for that long.
struct SilenceRule {
    qint64 durationMs = 0;
};

// One thing to watch, and its text as the user wrote it (blanks simplified), which names it
// in every alert.
struct AlertRule {
    QString text;
    std::variant<OccupancyRule, LevelRule, KindRule, SilenceRule> condition;
};
