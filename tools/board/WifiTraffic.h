#pragma once

#include "Burst.h"
#include "SceneSources.h"

// A Wi-Fi network as it goes on the air: a beacon from its access point every 102.4 ms, and
// traffic in bursts, each sent by the access point or by a station farther away, whose share of
// the air wanders around a mean load (a light network is little more than its beacons, a busy
// one is on the air most of the time). 20 MHz wide, or 40 MHz with its beacons on the primary
// 20 MHz and its traffic over both.
class WifiTraffic : public RadioSource {
public:
    struct Setup {
        int planChannel = 6; // the primary channel
        bool wide40 = false; // the secondary channel is planChannel + 4
        int accessPointLevel = 24;
        int stationLevel = 18;
        double meanLoad = 0.3; // share of the air its traffic takes, 0 to 1
    };

    explicit WifiTraffic(const Setup& setup);

    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;
    std::optional<PlayedSource> played() const override;

private:
    void makeBeaconsUntil(double ms, Random& random);
    void makeTrafficUntil(double ms, Random& random);

    Setup m_setup;
    int m_beaconCentre;
    int m_trafficCentre;
    int m_trafficFlatHalf;
    double m_load;
    double m_loadDrawnMs = 0;
    SweepTiming m_timing;
    BurstQueue m_beacons;
    BurstQueue m_traffic;
};
