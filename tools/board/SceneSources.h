#pragma once

#include "ChannelLevels.h"
#include "PlayedSource.h"
#include "Random.h"
#include "SweepTiming.h"

#include <QList>

#include <optional>

// The radio sources of the simulated 2.4 GHz scene. Each one is advanced to the next sweep,
// told when the sweep reads each channel, then asked for its level channel after channel in
// increasing order; a level of 0 means the source is not heard there. Channel k is
// 2400 + k MHz.

inline constexpr int kHighestLevel = kTopLevel; // the radio's received-signal scale is 0..31

// Background noise that every channel shows: mostly 1 or 2, never above 4.
int noiseFloorLevel(Random& random);

// What every source of a scene answers: its levels along one sweep, then the next sweep.
class RadioSource {
public:
    virtual ~RadioSource() = default;

    virtual void advance(Random& random, const SweepTiming& timing) = 0;
    virtual int levelAt(int channel, Random& random) = 0;
    // What it plays, for a benchmark to check against: none for the sources of the scenes
    // that came before the benchmark.
    virtual std::optional<PlayedSource> played() const { return std::nullopt; }
};

// How a busy network holds the air as the sweep moves along its channel: the chances that
// the sweep finds it on air at the first frequency, still on air at the next, back on air.
struct Airtime {
    double startOnAir;
    double stayOnAir;
    double backOnAir;
};

inline constexpr Airtime kBurstyAirtime{0.6, 0.85, 0.35};
inline constexpr Airtime kStreamingAirtime{0.95, 0.97, 0.6}; // a video stream, a backup

// A Wi-Fi network on one 20 MHz channel: beacons, and traffic that comes in bursts, drawn
// sweep by sweep whatever the sweep's length.
class SweepWifiNetwork : public RadioSource {
public:
    SweepWifiNetwork(int centreChannel, int peakLevel, double meanLoad,
                     Airtime airtime = kBurstyAirtime);

    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;

private:
    int m_centreChannel;
    int m_peakLevel;
    double m_meanLoad;
    Airtime m_airtime;
    double m_load;
    bool m_busy = false;
    bool m_onAir = false;
    int m_beaconFirst = 0; // channels of the beacon caught by this sweep; empty when last < first
    int m_beaconLast = -1;
};

// A Bluetooth-like link hopping over the band: single-channel spikes at random places.
class FrequencyHopper : public RadioSource {
public:
    // Whether the link drops now and then, as a phone walking away does.
    enum class Connection { ComesAndGoes, Steady };

    FrequencyHopper(int weakestHit, int strongestHit, Connection connection);

    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;

private:
    struct Hit {
        int channel;
        int level;
    };
    int m_weakestHit;
    int m_strongestHit;
    Connection m_connection;
    bool m_connected = true;
    QList<Hit> m_hits;
};

// A microwave oven now and then: a strong, wide hump drifting around 2.455 GHz, chopped by
// the magnetron's mains-rate on/off cycle.
class MicrowaveOven : public RadioSource {
public:
    void advance(Random& random, const SweepTiming& timing) override;
    int levelAt(int channel, Random& random) override;

private:
    int m_sweepsLeft = 0;
    double m_phase = 0.0;
    double m_centre = 0.0;
    int m_halfWidth = 0;
    int m_peakLevel = 0;
    int m_segmentLength = 1; // channels per magnetron half-cycle along the sweep
    int m_segmentOffset = 0;
};

// An unmodulated transmitter that never stops (a video sender, a stuck test tone): the same
// few channels at the same level, sweep after sweep.
class SteadyCarrier : public RadioSource {
public:
    SteadyCarrier(int firstChannel, int lastChannel, int level);

    void advance(Random&, const SweepTiming&) override {}
    int levelAt(int channel, Random& random) override;

private:
    int m_firstChannel;
    int m_lastChannel;
    int m_level;
};
