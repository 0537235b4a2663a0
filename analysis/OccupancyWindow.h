#pragma once

#include "Bands.h"
#include "Sweep.h"

#include <array>
#include <deque>
#include <optional>

// The band occupancy of the last stretch of time only: for each band of allBands(), the
// share of the sweeps of the last lengthMs in which a channel of the band stood at or above
// the threshold, as the occupancy table counts it. Kept sweep by sweep, a few bytes each,
// so an alert or an exporter reads it at any moment without going back over the sweeps.
class OccupancyWindow {
public:
    OccupancyWindow(qint64 lengthMs, int threshold);

    qint64 lengthMs() const { return m_lengthMs; }
    int threshold() const { return m_threshold; }

    // Sweeps come with times that never go back; each one also moves the window on.
    void add(const Sweep& sweep);
    // Lets go of the sweeps that are lengthMs old or older at nowMs.
    void moveTo(qint64 nowMs);

    qsizetype sweepCount() const { return qsizetype(m_sweeps.size()); }
    // Those in which a channel of the band stood at or above the threshold.
    qint64 sweepsReaching(std::size_t bandIndex) const { return m_reached[bandIndex]; }
    // From 0 to 1; none while the window holds no sweep.
    std::optional<double> share(std::size_t bandIndex) const;

private:
    static_assert(kBandCount <= 32, "one bit a band");

    struct Kept {
        qint64 timeMs;
        quint32 bandsReached; // bit b: band b had a channel at or above the threshold
    };

    qint64 m_lengthMs;
    int m_threshold;
    std::deque<Kept> m_sweeps;
    std::array<qint64, kBandCount> m_reached{};
};
