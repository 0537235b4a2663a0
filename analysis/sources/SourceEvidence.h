#pragma once

#include "ChannelLevels.h"

#include <QtGlobal>

#include <array>
#include <limits>

// What has been measured of one source so far, sweep by sweep: when and how often it was
// heard, how often and how strong on each channel, and how often over a stretch of channels.
// Bounded: a few hundred bytes whatever its life.
class SourceEvidence {
public:
    // The channels it was heard on in one sweep, one call each from the lowest channel up,
    // then the sweep closed: it counts when anything was heard.
    void hear(int channel, int level);
    void closeSweep(qint64 serial, qint64 timeMs);
    // Takes another's evidence in: the two were one source.
    void merge(const SourceEvidence& other);

    qint64 activeSweeps() const { return m_activeSweeps; }
    qint64 firstSerial() const { return m_firstSerial; }
    qint64 lastSerial() const { return m_lastSerial; }
    qint64 firstMs() const { return m_firstMs; }
    qint64 lastMs() const { return m_lastMs; }
    int peakLevel() const { return m_peakLevel; }
    qint64 peakSerial() const { return m_peakSerial; }
    qint64 peakMs() const { return m_peakMs; }
    quint32 channelHits(int channel) const { return m_channelHits[std::size_t(channel - 1)]; }
    // The mean level it was heard at on the channel (0 when never heard there), and how far
    // its levels there stray from that mean (their standard deviation).
    double meanLevel(int channel) const;
    double levelSpread(int channel) const;
    qint64 hits() const { return m_hits; }
    // The sweeps it was heard in over kWideSpot neighbouring channels or more.
    qint64 wideSweeps() const { return m_wideSweeps; }
    // The mean time between two sweeps it was heard in, and between two it was heard in over
    // a wide spot.
    double meanIntervalMs() const;
    double meanWideIntervalMs() const;
    // The last sweep it was heard over a wide spot in while keeping its usual pace: within
    // kGapIntervals of its usual interval of the one before. A source that stopped does not
    // go on through the odd wide spot something else makes on its channels.
    qint64 lastSteadyWideMs() const { return m_lastSteadyWideMs; }
    // How often, in one sweep, it was heard over kGatingRun channels or more, then not on
    // `length` channels (but for fewer than kGatingRun), then over kGatingRun or more again.
    quint32 gapsOfLength(int length) const { return m_gapLengths[std::size_t(length - 1)]; }
    // How often, in one sweep, it was heard over exactly `length` neighbouring channels.
    quint32 runsOfLength(int length) const { return m_runLengths[std::size_t(length - 1)]; }

private:
    void closeRun();

    std::array<quint32, kLastChannel> m_channelHits{};
    std::array<qint64, kLastChannel> m_levelSums{};
    std::array<qint64, kLastChannel> m_levelSquares{};
    qint64 m_hits = 0;
    qint64 m_activeSweeps = 0;
    qint64 m_firstSerial = 0;
    qint64 m_lastSerial = 0;
    qint64 m_firstMs = 0;
    qint64 m_lastMs = 0;
    int m_peakLevel = std::numeric_limits<int>::min();
    qint64 m_peakSerial = 0;
    qint64 m_peakMs = 0;
    qint64 m_wideSweeps = 0;
    qint64 m_lastWideMs = 0;
    qint64 m_lastSteadyWideMs = 0;
    std::array<quint32, kLastChannel> m_gapLengths{};
    std::array<quint32, kLastChannel> m_runLengths{};

    // The sweep being heard.
    int m_sweepChannels = 0;
    int m_sweepLastChannel = 0;
    int m_sweepRun = 0;
    int m_sweepLongestRun = 0;
    int m_sweepSolidEnd = 0; // where the last run of kGatingRun channels or more ended
    int m_sweepPeak = std::numeric_limits<int>::min();
};
