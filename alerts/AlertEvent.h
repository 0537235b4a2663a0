#pragma once

#include <QString>

#include <optional>

// What an alert concerns and what was measured while it held: the band the rule names, the
// channels that fired (the band's for an occupancy), the kind of source, the highest level
// and the highest occupancy seen. Empty where the rule has none.
struct AlertFacts {
    QString band;         // "wifi-6"
    int firstChannel = 0; // 0: no channel
    int lastChannel = 0;
    QString kind; // "microwave"
    std::optional<int> level;
    std::optional<double> occupancyPercent;

    bool hasChannels() const { return firstChannel > 0; }
    // Takes in what was seen later: channels joined, the highest values kept.
    void merge(const AlertFacts& later);

    friend bool operator==(const AlertFacts& a, const AlertFacts& b);
};

// An alert that starts or ends, at a time of the sweeps' clock.
struct AlertEvent {
    enum class State { Start, End };

    int ruleIndex = 0; // in the engine's rules
    QString rule;      // the rule's text
    State state = State::Start;
    qint64 timeMs = 0; // milliseconds since 1970-01-01 UTC
    AlertFacts facts;
};
