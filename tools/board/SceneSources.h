#pragma once

#include "Random.h"

#include <QList>

// The radio sources of the simulated 2.4 GHz scene. Each one is asked for its level channel
// after channel in increasing order during one sweep, then advanced to the next sweep; a level
// of 0 means the source is not heard there. Channel k is 2400 + k MHz.

inline constexpr int kHighestLevel = 31; // the radio's received-signal scale is 0..31

// Background noise that every channel shows: mostly 1 or 2, never above 4.
int noiseFloorLevel(Random& random);

// A Wi-Fi network on one 20 MHz channel: beacons, and traffic that comes in bursts.
class WifiNetwork {
public:
    WifiNetwork(int centreChannel, int peakLevel, double meanLoad);

    void advance(Random& random);
    int levelAt(int channel, Random& random);

private:
    int m_centreChannel;
    int m_peakLevel;
    double m_meanLoad;
    double m_load;
    bool m_busy = false;
    bool m_onAir = false;
    int m_beaconFirst = 0; // channels of the beacon caught by this sweep; empty when last < first
    int m_beaconLast = -1;
};

// A Bluetooth-like link hopping over the band: single-channel spikes at random places.
class FrequencyHopper {
public:
    void advance(Random& random);
    int levelAt(int channel) const;

private:
    struct Hit {
        int channel;
        int level;
    };
    bool m_connected = true;
    QList<Hit> m_hits;
};

// A microwave oven now and then: a strong, wide hump drifting around 2.455 GHz, chopped by
// the magnetron's mains-rate on/off cycle.
class MicrowaveOven {
public:
    void advance(Random& random);
    int levelAt(int channel, Random& random) const;

private:
    int m_sweepsLeft = 0;
    double m_phase = 0.0;
    double m_centre = 0.0;
    int m_halfWidth = 0;
    int m_peakLevel = 0;
    int m_segmentLength = 1; // channels per magnetron half-cycle along the sweep
    int m_segmentOffset = 0;
};
