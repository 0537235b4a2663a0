#pragma once

#include "SceneSources.h"
#include "Schedule.h"

// A microwave oven heating for a while: its magnetron sends during one half of each mains cycle
// and is silent in the other, so a sweep finds it on over stretches of channels and off over
// the next; it sends a wide hump whose centre drifts as the turntable turns and the load warms,
// mostly between 2.440 and 2.480 GHz, and stops at once.
class OvenRun : public RadioSource {
public:
    struct Setup {
        double centre = 58;   // the board's channel the hump drifts around
        double drift = 6;     // channels either way
        double halfWidth = 9; // channels from the hump's top to where it is 10 levels down
        int level = 28;
        double mainsPeriodMs = 20; // 50 Hz; 16.7 at 60 Hz
        double turnMs = 10000;     // one turn of the turntable
        double turnPhase = 0;      // radians: where the turntable stood when it started
    };

    OvenRun(const Setup& setup, double startMs, double endMs);

    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;
    std::optional<PlayedSource> played() const override;

private:
    bool magnetronOnDuring(double fromMs, double toMs) const;

    Setup m_setup;
    TimeSpan m_run;
    SweepTiming m_timing;
    double m_centre = 0;
};
