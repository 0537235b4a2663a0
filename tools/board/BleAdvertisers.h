#pragma once

#include "BurstSource.h"

#include <vector>

// Bluetooth LE devices advertising (phones, trackers, sensors): each sends an advertising event
// at its own interval, plus up to 10 ms of random delay, that is three short packets on 2402,
// 2426 and 2480 MHz one after the other, heard a little on the channels on either side.
class BleAdvertisers : public BurstSource {
public:
    struct Device {
        double intervalMs = 300;
        int level = 20;
    };

    explicit BleAdvertisers(std::vector<Device> devices);

    std::optional<PlayedSource> played() const override;

private:
    void makeBurstsUntil(double ms, Random& random) override;
    double drop(int distance) const override;

    std::vector<Device> m_devices;
    std::vector<double> m_nextEventMs;
};
