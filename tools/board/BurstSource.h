#pragma once

#include "Burst.h"
#include "SceneSources.h"

// A source whose transmissions are bursts made ahead as time goes on: a channel hears the
// strongest of those on the air while the board reads it, less what its distance from their
// centre takes off.
class BurstSource : public RadioSource {
public:
    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;

protected:
    // Makes bursts until the next one would start at or after `ms`.
    virtual void makeBurstsUntil(double ms, Random& random) = 0;
    // Levels a burst loses `distance` channels from its centre; BurstQueue::kUnheard or more
    // when not heard there.
    virtual double drop(int distance) const = 0;

    BurstQueue m_bursts;

private:
    SweepTiming m_timing;
};
