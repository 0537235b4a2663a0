/*
 * Keeps a running count per band instead of recounting the window. add() raises the counts of the
 * bands a sweep reached and stores them as bits; moveTo() lowers those same counts when the sweep
 * leaves.
 */
#include "OccupancyWindow.h"

OccupancyWindow::OccupancyWindow(qint64 lengthMs, int threshold)
    : m_lengthMs(lengthMs), m_threshold(threshold)
{
}

void OccupancyWindow::add(const Sweep& sweep)
{
    moveTo(sweep.timeMs);
    quint32 reached = 0;
    const auto& bands = allBands();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const auto peak = highestLevel(sweep, bands[b].firstChannel, bands[b].lastChannel);
        if (peak && *peak >= m_threshold) {
            reached |= 1u << b;
            ++m_reached[b];
        }
    }
    m_sweeps.push_back({sweep.timeMs, reached});
}

void OccupancyWindow::moveTo(qint64 nowMs)
{
    // With a length of 1000 at 5000, a sweep of 4000 goes and one of 4001 stays. Times in order
    // let the loop stop at the first kept.
    while (!m_sweeps.empty() && m_sweeps.front().timeMs <= nowMs - m_lengthMs) {
        const quint32 reached = m_sweeps.front().bandsReached;
        for (std::size_t b = 0; b < m_reached.size(); ++b) {
            if (reached & (1u << b))
                --m_reached[b];
        }
        m_sweeps.pop_front();
    }
}

std::optional<double> OccupancyWindow::share(std::size_t bandIndex) const
{
    if (m_sweeps.empty())
        return std::nullopt;
    return double(m_reached[bandIndex]) / double(m_sweeps.size());
}
