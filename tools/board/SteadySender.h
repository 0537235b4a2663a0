#pragma once

#include "SceneSources.h"
#include "Schedule.h"

// A transmitter that never pauses while it is on (an analog video sender, a wireless camera, an
// audio sender, a baby monitor): a fixed centre, a width of 1 to 18 MHz with a gently rounded
// top and steep sides, the radio's reading wobbling a little.
class SteadySender : public RadioSource {
public:
    struct Setup {
        int centre = 32; // the board's channel
        int width = 16;  // channels at or near its top
        int level = 24;
    };

    SteadySender(const Setup& setup, Schedule schedule);

    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;
    std::optional<PlayedSource> played() const override;

private:
    int firstChannel() const { return m_setup.centre - (m_setup.width - 1) / 2; }
    int lastChannel() const { return firstChannel() + m_setup.width - 1; }

    Setup m_setup;
    Schedule m_schedule;
    bool m_on = false;
};
