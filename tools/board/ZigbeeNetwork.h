#pragma once

#include "BurstSource.h"

#include <vector>

// An IEEE 802.15.4 network (Zigbee sensors, switches, lamps) on one 2 MHz channel: short
// packets at random times from its nodes, each node at its own level, and an acknowledgement
// from another node for most of them.
class ZigbeeNetwork : public BurstSource {
public:
    struct Setup {
        int planChannel = 15;
        double packetsPerSecond = 20;
        std::vector<int> nodeLevels{22};
    };

    explicit ZigbeeNetwork(Setup setup);

    std::optional<PlayedSource> played() const override;

private:
    void makeBurstsUntil(double ms, Random& random) override;
    double drop(int distance) const override;
    int nodeLevel(Random& random) const;

    Setup m_setup;
    int m_centre;
};
