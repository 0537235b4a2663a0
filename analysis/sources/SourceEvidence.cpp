/*
 * Gathers what was heard of one source, sweep by sweep, into running totals. hear() takes the
 * channels of a sweep, meant to come in ascending order, and tracks runs of adjacent ones;
 * closeSweep() then ends the last run, moves the sweep's results into the totals and clears the
 * per-sweep state. merge() adds another source's totals, and the mean and spread functions work
 * from the sums without keeping single levels.
 */
#include "SourceEvidence.h"

#include "SourceRules.h"

#include <algorithm>
#include <cmath>

void SourceEvidence::hear(int channel, int level)
{
    ++m_channelHits[std::size_t(channel - 1)];
    m_levelSums[std::size_t(channel - 1)] += level;
    m_levelSquares[std::size_t(channel - 1)] += qint64(level) * level;
    ++m_hits;
    ++m_sweepChannels;
    // The last channel is 0 at the start of a sweep. A skipped channel ends the run and counts it;
    // a repeated or lower one drops the run uncounted.
    if (channel != m_sweepLastChannel + 1) {
        if (channel <= m_sweepLastChannel) // heard out of order: no silence between
            m_sweepSolidEnd = 0;
        else
            closeRun();
        m_sweepRun = 0;
    }
    ++m_sweepRun;
    m_sweepLongestRun = std::max(m_sweepLongestRun, m_sweepRun);
    m_sweepLastChannel = channel;
    m_sweepPeak = std::max(m_sweepPeak, level);
}

// Leaves m_sweepRun as it is: the callers reset it, or the same run would be counted again.
void SourceEvidence::closeRun()
{
    // Silences are measured between runs of kGatingRun channels or more: a hop landing in an
    // oven's silent half-cycle does not cut it in two.
    if (m_sweepRun == 0)
        return;
    ++m_runLengths[std::size_t(m_sweepRun - 1)];
    if (m_sweepRun < kGatingRun)
        return;
    const int runStart = m_sweepLastChannel - m_sweepRun + 1;
    // Index 0 stands for a silence of one channel: a run ending at 20 and the next starting at 31
    // leave 10 silent channels, counted at 31 - 20 - 2 = 9.
    if (m_sweepSolidEnd > 0)
        ++m_gapLengths[std::size_t(runStart - m_sweepSolidEnd - 2)];
    m_sweepSolidEnd = m_sweepLastChannel;
}

void SourceEvidence::closeSweep(qint64 serial, qint64 timeMs)
{
    closeRun();
    m_sweepSolidEnd = 0;
    if (m_sweepChannels == 0)
        return;
    if (m_activeSweeps == 0) {
        m_firstSerial = serial;
        m_firstMs = timeMs;
    }
    ++m_activeSweeps;
    m_lastSerial = serial;
    m_lastMs = timeMs;
    // Strictly greater, so the first sweep to reach a peak keeps it.
    if (m_sweepPeak > m_peakLevel) {
        m_peakLevel = m_sweepPeak;
        m_peakSerial = serial;
        m_peakMs = timeMs;
    }
    if (m_sweepLongestRun >= kWideSpot) {
        // Tested before the count and last time are updated, so the new interval is judged against
        // the mean of the earlier ones.
        if (m_wideSweeps == 0 || timeMs - m_lastWideMs <= kGapIntervals * meanWideIntervalMs())
            m_lastSteadyWideMs = timeMs;
        ++m_wideSweeps;
        m_lastWideMs = timeMs;
    }
    m_sweepChannels = 0;
    m_sweepLastChannel = 0;
    m_sweepRun = 0;
    m_sweepLongestRun = 0;
    m_sweepPeak = std::numeric_limits<int>::min();
}

// A sweep still open in the other evidence leaves its run and peak behind, so close it first.
void SourceEvidence::merge(const SourceEvidence& other)
{
    if (other.m_activeSweeps == 0)
        return;
    // First and last serials must be merged before the active count they cap: 8 and 7 sweeps
    // within serials 1 to 10 give 10, not 15.
    if (m_activeSweeps == 0 || other.m_firstSerial < m_firstSerial) {
        m_firstSerial = other.m_firstSerial;
        m_firstMs = other.m_firstMs;
    }
    if (m_activeSweeps == 0 || other.m_lastSerial > m_lastSerial) {
        m_lastSerial = other.m_lastSerial;
        m_lastMs = other.m_lastMs;
    }
    if (other.m_peakLevel > m_peakLevel ||
        (other.m_peakLevel == m_peakLevel && other.m_peakSerial < m_peakSerial)) {
        m_peakLevel = other.m_peakLevel;
        m_peakSerial = other.m_peakSerial;
        m_peakMs = other.m_peakMs;
    }
    for (std::size_t i = 0; i < m_channelHits.size(); ++i) {
        m_channelHits[i] += other.m_channelHits[i];
        m_levelSums[i] += other.m_levelSums[i];
        m_levelSquares[i] += other.m_levelSquares[i];
    }
    m_hits += other.m_hits;
    // Sweeps both were heard in count twice: the sweeps between first and last bound it.
    m_activeSweeps =
        std::min(m_activeSweeps + other.m_activeSweeps, m_lastSerial - m_firstSerial + 1);
    m_wideSweeps += other.m_wideSweeps;
    m_lastWideMs = std::max(m_lastWideMs, other.m_lastWideMs);
    m_lastSteadyWideMs = std::max(m_lastSteadyWideMs, other.m_lastSteadyWideMs);
    for (std::size_t i = 0; i < m_gapLengths.size(); ++i)
        m_gapLengths[i] += other.m_gapLengths[i];
    for (std::size_t i = 0; i < m_runLengths.size(); ++i)
        m_runLengths[i] += other.m_runLengths[i];
}

double SourceEvidence::meanLevel(int channel) const
{
    const quint32 hits = channelHits(channel);
    return hits > 0 ? double(m_levelSums[std::size_t(channel - 1)]) / hits : 0.0;
}

double SourceEvidence::levelSpread(int channel) const
{
    const quint32 hits = channelHits(channel);
    if (hits == 0)
        return 0.0;
    const double mean = meanLevel(channel);
    // Mean of squares less square of the mean: levels 10 and 14 give 148 - 144 = 4, a spread of 2.
    // Rounding can take the difference just below zero, hence the floor before the root.
    return std::sqrt(
        std::max(0.0, double(m_levelSquares[std::size_t(channel - 1)]) / hits - mean * mean));
}

double SourceEvidence::meanIntervalMs() const
{
    // Four active sweeps over 300 ms have three intervals, so 100 ms.
    return m_activeSweeps > 1 ? double(m_lastMs - m_firstMs) / double(m_activeSweeps - 1) : 0.0;
}

double SourceEvidence::meanWideIntervalMs() const
{
    return m_wideSweeps > 1 ? double(m_lastWideMs - m_firstMs) / double(m_wideSweeps - 1) : 0.0;
}
