/*
 * Turns sweeps, added one at a time, into episodes. add() first ends what has been silent too
 * long, then cuts the sweep into spots and updates the run of each channel, and only then does
 * place() put each spot into an open fixed episode, the one open hopping episode or a new one.
 * Open episodes wait in m_open; ended ones move to m_closed in the order of their ends. episodes()
 * lists both by start, and forgetEndedBefore() drops from both.
 */
#include "EpisodeDetector.h"

#include "DbmText.h"

#include <algorithm>

namespace {

void reach(Episode& episode, int first, int last, int peakLevel, qint64 serial, qint64 timeMs)
{
    episode.firstChannel = std::min(episode.firstChannel, first);
    episode.lastChannel = std::max(episode.lastChannel, last);
    episode.endSerial = serial;
    episode.endMs = timeMs;
    // Only a higher level moves the peak, so levels of 40, 45 and 45 leave it at the second sweep,
    // the first that reached it.
    if (peakLevel > episode.peakLevel) {
        episode.peakLevel = peakLevel;
        episode.peakSerial = serial;
        episode.peakMs = timeMs;
    }
}

Episode started(int first, int last, int peakLevel, qint64 serial, qint64 timeMs)
{
    Episode episode;
    episode.startSerial = episode.endSerial = episode.peakSerial = serial;
    episode.startMs = episode.endMs = episode.peakMs = timeMs;
    episode.firstChannel = first;
    episode.lastChannel = last;
    episode.peakLevel = peakLevel;
    episode.ongoing = true;
    return episode;
}

// Takes the other episode into this one: both were one source.
void merge(Episode& into, const Episode& other)
{
    if (other.startSerial < into.startSerial) {
        into.startSerial = other.startSerial;
        into.startMs = other.startMs;
    }
    // On equal peaks the earlier sweep wins, so that the peak still names the first sweep that
    // reached it.
    if (other.peakLevel > into.peakLevel ||
        (other.peakLevel == into.peakLevel && other.peakSerial < into.peakSerial)) {
        into.peakLevel = other.peakLevel;
        into.peakSerial = other.peakSerial;
        into.peakMs = other.peakMs;
    }
    into.firstChannel = std::min(into.firstChannel, other.firstChannel);
    into.lastChannel = std::max(into.lastChannel, other.lastChannel);
    if (other.endSerial > into.endSerial) {
        into.endSerial = other.endSerial;
        into.endMs = other.endMs;
    }
}

} // namespace

double Episode::peakDbm() const
{
    return levelDbm(peakLevel);
}

EpisodeDetector::EpisodeDetector(int threshold, qint64 gapMs)
    : m_threshold(threshold), m_gapMs(gapMs)
{
}

void EpisodeDetector::add(const Sweep& sweep, qint64 serial)
{
    // Before the spots are placed: one that comes after too long a gap must not continue the old
    // episode.
    moveTo(sweep.timeMs);
    for (const Spot& spot : spotsOf(sweep, serial))
        place(spot, serial, sweep.timeMs);
}

void EpisodeDetector::moveTo(qint64 nowMs)
{
    // The gap itself is still allowed: with a gap of 2000 and an end at 1000, a sweep at 3000
    // continues the episode and one at 3001 does not.
    close([this, nowMs](const OpenEpisode& open) { return nowMs - open.episode.endMs > m_gapMs; });
}

void EpisodeDetector::finish()
{
    close([](const OpenEpisode&) { return true; });
}

void EpisodeDetector::close(const std::function<bool(const OpenEpisode&)>& ended)
{
    // The ended ones go to the front, so this iterator marks the first episode that stays open;
    // those that stay keep their order.
    const auto stillOpen = std::stable_partition(m_open.begin(), m_open.end(), ended);
    std::vector<Episode> closing;
    for (auto open = m_open.begin(); open != stillOpen; ++open) {
        closing.push_back(open->episode);
        closing.back().ongoing = false;
    }
    m_open.erase(m_open.begin(), stillOpen);
    // Those closed before ended earlier than any of these, so the closed ones stay in the
    // order of their ends and the history's departures take them from the front.
    std::sort(closing.begin(), closing.end(),
              [](const Episode& a, const Episode& b) { return a.endSerial < b.endSerial; });
    m_closed.insert(m_closed.end(), closing.begin(), closing.end());
}

std::vector<EpisodeDetector::Spot> EpisodeDetector::spotsOf(const Sweep& sweep, qint64 serial)
{
    std::vector<Spot> spots;
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        ChannelRun& run = m_runs[std::size_t(k - 1)];
        if (!sweep.hasLevel(k) || sweep.level(k) < m_threshold) {
            // The old start may stay: it is written anew when the next run begins.
            run.length = 0;
            continue;
        }
        // Compares the length before counting this sweep, so a run's first sweep sets its start
        // and leaves the length at 1, which place() reads as new in this sweep.
        if (run.length++ == 0) {
            run.startSerial = serial;
            run.startMs = sweep.timeMs;
        }
        // Channels 10, 11 and 13 give two spots, 10 to 11 and 13 alone.
        if (!spots.empty() && spots.back().last == k - 1) {
            spots.back().last = k;
            spots.back().peakLevel = std::max(spots.back().peakLevel, sweep.level(k));
        } else {
            spots.push_back({k, k, sweep.level(k)});
        }
    }
    return spots;
}

void EpisodeDetector::place(const Spot& spot, qint64 serial, qint64 timeMs)
{
    const bool narrow = spot.last - spot.first + 1 <= kWidestHop;
    // A longest run of 1 means that none of the spot's channels was up in the sweep before.
    const ChannelRun& run = longestRun(spot);
    OpenEpisode* hopping = openHopping();
    // While a hopper is on, a narrow spot that was not there a sweep ago is one of its hops,
    // even where a fixed source stood before: else a network's or a carrier's range would
    // catch hops and never end.
    const bool hop = narrow && run.length == 1 && hopping;
    // joinFixed() may erase from m_open and so invalidate the hopping pointer, but only when it
    // returns an episode, and then the pointer is not used again. When it finds none, m_open is
    // unchanged and the pointer still holds below.
    if (OpenEpisode* fixed = hop ? nullptr : joinFixed(spot, serial, timeMs)) {
        takeInCoveredHopping(*fixed);
        return;
    }
    if (!narrow) {
        m_open.push_back({started(spot.first, spot.last, spot.peakLevel, serial, timeMs), false});
        takeInCoveredHopping(m_open.back());
    } else if (run.length >= kSteadySweeps) {
        // The hopping episode becomes fixed in place, keeping its start and peak, if the spot
        // covers all it reached: one over 30 to 31 yields to a spot at 30 to 32, one over 10 to 60
        // stays beside the new carrier.
        if (hopping && hopping->episode.firstChannel >= spot.first &&
            hopping->episode.lastChannel <= spot.last) {
            hopping->hopping = false;
            reach(hopping->episode, spot.first, spot.last, spot.peakLevel, serial, timeMs);
        } else {
            Episode steady = started(spot.first, spot.last, spot.peakLevel, serial, timeMs);
            // Dated back to the run's start: if the run began at serial 100 and serials go up by
            // one, it turns steady at 107 but starts at 100.
            steady.startSerial = run.startSerial;
            steady.startMs = run.startMs;
            m_open.push_back({steady, false});
        }
    } else if (hopping) {
        reach(hopping->episode, spot.first, spot.last, spot.peakLevel, serial, timeMs);
    } else {
        m_open.push_back({started(spot.first, spot.last, spot.peakLevel, serial, timeMs), true});
    }
}

EpisodeDetector::OpenEpisode* EpisodeDetector::joinFixed(const Spot& spot, qint64 serial,
                                                         qint64 timeMs)
{
    const auto overlaps = [&spot](const OpenEpisode& open) {
        return !open.hopping && open.episode.firstChannel <= spot.last &&
               open.episode.lastChannel >= spot.first;
    };
    // The first overlapping episode stays and takes in the others; they lie behind it, so erasing
    // them leaves this iterator valid.
    const auto first = std::find_if(m_open.begin(), m_open.end(), overlaps);
    if (first == m_open.end())
        return nullptr;
    for (auto other = std::next(first); other != m_open.end();) {
        if (overlaps(*other)) {
            merge(first->episode, other->episode);
            other = m_open.erase(other);
        } else {
            ++other;
        }
    }
    // Only after the merges, so that overlaps are judged by the channels reached before this spot.
    reach(first->episode, spot.first, spot.last, spot.peakLevel, serial, timeMs);
    return &*first;
}

void EpisodeDetector::takeInCoveredHopping(OpenEpisode& fixed)
{
    const OpenEpisode* hopping = openHopping();
    if (!hopping || hopping->episode.firstChannel < fixed.episode.firstChannel ||
        hopping->episode.lastChannel > fixed.episode.lastChannel)
        return;
    // Merge first: the erase shifts the elements behind the hopping episode, after which the
    // reference to the fixed one may no longer be its own.
    merge(fixed.episode, hopping->episode);
    m_open.erase(m_open.begin() + (hopping - m_open.data()));
}

const EpisodeDetector::ChannelRun& EpisodeDetector::longestRun(const Spot& spot) const
{
    // Channel k is at index k - 1, so channels 20 to 24 are indices 19 to 23, with the end at 24.
    return *std::max_element(
        m_runs.begin() + (spot.first - 1), m_runs.begin() + spot.last,
        [](const ChannelRun& a, const ChannelRun& b) { return a.length < b.length; });
}

EpisodeDetector::OpenEpisode* EpisodeDetector::openHopping()
{
    // At most one can be found, as place() starts a hopping episode only when there is none.
    const auto hopping = std::find_if(m_open.begin(), m_open.end(),
                                      [](const OpenEpisode& open) { return open.hopping; });
    return hopping == m_open.end() ? nullptr : &*hopping;
}

void EpisodeDetector::forgetEndedBefore(qint64 serial)
{
    // The front has the earliest end, so the first episode that stays ends the search.
    while (!m_closed.empty() && m_closed.front().endSerial < serial)
        m_closed.pop_front();
    // Sweeps close together (a flood, a file of equal times) may take an episode's last
    // sweep out of the history before the gap has ended it.
    m_open.erase(std::remove_if(
                     m_open.begin(), m_open.end(),
                     [serial](const OpenEpisode& open) { return open.episode.endSerial < serial; }),
                 m_open.end());
}

QList<Episode> EpisodeDetector::episodes() const
{
    QList<Episode> all(m_closed.begin(), m_closed.end());
    for (const OpenEpisode& open : m_open)
        all.append(open.episode);
    std::stable_sort(all.begin(), all.end(), [](const Episode& a, const Episode& b) {
        return a.startSerial < b.startSerial;
    });
    return all;
}
