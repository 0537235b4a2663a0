#pragma once

#include <deque>

// One transmission on the air: when, how strong at its centre, and where.
struct Burst {
    double startMs = 0;
    double endMs = 0;
    int level = 0;
    int centre = 0;   // the board's channel at its centre
    int flatHalf = 0; // channels on either side at full level (Wi-Fi's occupied width)
};

// The bursts of one transmitter, made ahead as readings need them and forgotten once past:
// readings of a scene never go back in time.
class BurstQueue {
public:
    void push(const Burst& burst) { m_bursts.push_back(burst); }
    // Where the bursts made so far end: the next one starts no earlier.
    double madeUntilMs() const { return m_madeUntilMs; }
    void setMadeUntilMs(double ms) { m_madeUntilMs = ms; }
    void dropEndedBefore(double ms);

    // The strongest level `channel` hears from the bursts on air at some time in
    // [fromMs, toMs): a burst's level less drop(distance from its centre, its flat half),
    // where a drop of kUnheard or more means not heard. 0 when none is heard.
    template <typename Drop>
    int strongestIn(double fromMs, double toMs, int channel, Drop drop) const
    {
        int strongest = 0;
        for (const Burst& burst : m_bursts) {
            if (burst.startMs >= toMs || burst.endMs <= fromMs)
                continue;
            const int distance =
                channel > burst.centre ? channel - burst.centre : burst.centre - channel;
            const double fall = drop(distance, burst.flatHalf);
            if (fall < kUnheard && burst.level - fall > strongest)
                strongest = int(burst.level - fall + 0.5);
        }
        return strongest;
    }

    static constexpr double kUnheard = 1000.0;

private:
    std::deque<Burst> m_bursts;
    double m_madeUntilMs = 0;
};
