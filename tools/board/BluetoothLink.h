#pragma once

#include "BurstSource.h"
#include "Schedule.h"

// A classic Bluetooth link (a headset, a game pad): 1600 hops a second over channels 2 to 80,
// a packet of one, three or five slots on the slots its traffic takes, heard on its channel
// and, weaker, on the channels next to it. It is on while its schedule says so.
class BluetoothLink : public BurstSource {
public:
    struct Setup {
        int level = 22;    // at the board, before fading
        double duty = 0.5; // share of the slots that carry a packet while connected
    };

    BluetoothLink(const Setup& setup, Schedule schedule);

    std::optional<PlayedSource> played() const override;

private:
    void makeBurstsUntil(double ms, Random& random) override;
    double drop(int distance) const override;

    Setup m_setup;
    Schedule m_schedule;
};
