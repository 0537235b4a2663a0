/*
 * Follows radio sources from sweep to sweep. Each sweep is cut into spots: a spot feeds the places
 * it overlaps or lies close to, opens a new place when it is wide, or waits in a pool of narrow
 * hits, which later become places or go to one shared scatter source. A place is a channel range
 * pointing by id to an open source, which holds the evidence; m_placeAt tells which place owns a
 * channel and must be rebuilt whenever the places change. Sweeps must come in time order, since
 * every delay is measured against the time of the latest one.
 */
#include "SourceTracker.h"

#include "PlanChannels.h"
#include "SourceRules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The most groups of narrow hits that become places in one look at the pool.
inline constexpr int kMostGroupsPerLook = 4;

// The evidence of narrow hits, oldest first.
void replay(const std::vector<NarrowHit>& hits, SourceEvidence& evidence)
{
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const NarrowHit& hit = hits[i];
        for (int k = hit.first; k <= hit.last; ++k)
            evidence.hear(k, hit.level(k));
        // A sweep is closed at its last hit, so hits of one sweep must be adjacent: serials 7, 7,
        // 9 close two sweeps, not three.
        if (i + 1 == hits.size() || hits[i + 1].serial != hit.serial)
            evidence.closeSweep(hit.serial, hit.timeMs);
    }
}

NarrowHit narrowHit(const Spot& spot, const Sweep& sweep, qint64 serial)
{
    NarrowHit hit;
    hit.first = spot.first;
    hit.last = spot.last;
    // Levels are stored from the spot's own first channel. Only spots narrower than kWideSpot get
    // here, so there are at most 5 of them.
    for (int k = spot.first; k <= spot.last; ++k)
        hit.levels[std::size_t(k - spot.first)] = qint8(sweep.level(k));
    hit.serial = serial;
    hit.timeMs = sweep.timeMs;
    return hit;
}

} // namespace

SourceTracker::SourceTracker(int threshold, qint64 firstId)
    : m_threshold(threshold), m_nextId(firstId)
{
    // Stands for "never placed": far enough back to be outside any window, yet halved so that
    // subtracting it from the present time does not overflow.
    m_placedMs.fill(std::numeric_limits<qint64>::min() / 2);
}

void SourceTracker::add(const Sweep& sweep, qint64 serial)
{
    m_pace.add(sweep);
    closeSilent(sweep.timeMs);
    confirmOrDrop(sweep.timeMs);
    for (const Spot& spot : spotsOf(sweep, m_threshold)) {
        // Joining comes before attributing, so that the spot is heard by the joined source and not
        // split between its pieces.
        joinPlacesUnder(spot, sweep.timeMs);
        attribute(spot, sweep, serial);
    }
    closeSweep(serial, sweep.timeMs);
    if (sweep.timeMs - m_lastScanMs >= kPoolScanMs) {
        m_lastScanMs = sweep.timeMs;
        placeGroups(sweep.timeMs);
        joinWifiParts();
        review();
        fillWifiBlocks();
        takeShoulders();
    }
    // Done after the groups are placed, so hits about to expire can still join a group in this
    // sweep before the rest goes to the scatter.
    scatter(m_pool.takeExpired(sweep.timeMs));
}

bool SourceTracker::learning(const Place& place, qint64 nowMs) const
{
    // The same limit as in confirmOrDrop: at exactly kLearnMs a place stops learning and its
    // source is judged.
    return nowMs - place.bornMs < kLearnMs;
}

void SourceTracker::attribute(const Spot& spot, const Sweep& sweep, qint64 serial)
{
    // Channel 0 means none found, as channels count from 1. These end up as the lowest and highest
    // channels of the spot that already belong to a place.
    int firstPlaced = 0;
    int lastPlaced = 0;
    for (int k = spot.first; k <= spot.last; ++k) {
        if (m_placeAt[std::size_t(k)] != 0) {
            if (firstPlaced == 0)
                firstPlaced = k;
            lastPlaced = k;
        }
    }
    if (firstPlaced != 0) {
        // Where the spot runs past the places it overlaps, a place that takes it in grows.
        Place& left = m_places[std::size_t(m_placeAt[std::size_t(firstPlaced)] - 1)];
        if (spot.first < firstPlaced && takesIn(left, spot, sweep.timeMs))
            extend(left, spot.first, firstPlaced - 1);
        // Looked up after the left side has grown. It may be the same place as left, which then
        // grows on both sides; extending changes no position in m_places, so the references hold.
        Place& right = m_places[std::size_t(m_placeAt[std::size_t(lastPlaced)] - 1)];
        if (spot.last > lastPlaced && takesIn(right, spot, sweep.timeMs))
            extend(right, lastPlaced + 1, spot.last);
        // Each channel counts for the place that owns it, and channels without one are ignored.
        // For a settled place on 20 to 40 that takes nothing in, a spot on 38 to 44 is heard on 38
        // to 40 only, and the rest does not reach the pool.
        for (int k = spot.first; k <= spot.last; ++k) {
            if (const int index = m_placeAt[std::size_t(k)])
                hear(m_places[std::size_t(index - 1)].sourceId, k, k, sweep);
        }
        return;
    }
    if (Place* near = placeTakingIn(spot, sweep.timeMs)) {
        const qint64 sourceId = near->sourceId;
        extend(*near, spot.first, spot.last);
        hear(sourceId, spot.first, spot.last, sweep);
    } else if (spot.width() >= kWideSpot) {
        // Opened unconfirmed: its source has to prove itself over the learning time. The new place
        // is the last one in m_places, which the next line relies on.
        openPlace(spot.first, spot.last, sweep.timeMs, false);
        hear(m_places.back().sourceId, spot.first, spot.last, sweep);
    } else {
        m_pool.add(narrowHit(spot, sweep, serial));
    }
}

bool SourceTracker::takesIn(const Place& place, const Spot& spot, qint64 nowMs)
{
    // A place still learning grows with wide spots; a microwave oven's follows its drift.
    return (learning(place, nowMs) && spot.width() >= kWideSpot) ||
           (spot.width() >= kFollowedSpot &&
            tracked(place.sourceId)->verdict.kind == SourceKind::Microwave);
}

void SourceTracker::hear(qint64 sourceId, int first, int last, const Sweep& sweep)
{
    // The source must be open, as the pointer is used unchecked: dropping a source has to remove
    // its places as well.
    Tracked* source = tracked(sourceId);
    for (int k = first; k <= last; ++k)
        source->evidence.hear(k, sweep.level(k));
}

SourceTracker::Place* SourceTracker::placeTakingIn(const Spot& spot, qint64 nowMs)
{
    Place* nearest = nullptr;
    // One more than the reach, so the strict comparison below accepts gaps of 0 to kLearnReach. At
    // equal gaps the earlier place wins.
    int nearestGap = kLearnReach + 1;
    for (Place& place : m_places) {
        if (!takesIn(place, spot, nowMs))
            continue;
        // Counts the channels strictly between the two. For a place on 10 to 27 and a spot on 30
        // to 36 the gap is 2, and channels 28 and 29 must be free. The spot overlaps no place
        // here, so the gap is not negative.
        const int gap =
            spot.first > place.last ? spot.first - place.last - 1 : place.first - spot.last - 1;
        if (gap >= nearestGap)
            continue;
        const int from = std::min(spot.last, place.last) + 1;
        const int to = std::max(spot.first, place.first) - 1;
        bool free = true;
        for (int k = from; k <= to; ++k)
            free = free && m_placeAt[std::size_t(k)] == 0;
        if (free) {
            nearest = &place;
            nearestGap = gap;
        }
    }
    return nearest;
}

void SourceTracker::extend(Place& place, int first, int last)
{
    place.first = std::min(place.first, first);
    place.last = std::max(place.last, last);
    rebuildPlaceMap();
}

// Gives the source its id, replays the hits that led to it, if any, and adds one place for it. A
// source opened unconfirmed is also marked wideBorn, which later makes its silence count from wide
// sweeps. Both lists may move in memory, so pointers into them taken earlier must not be used
// afterwards.
void SourceTracker::openPlace(int first, int last, qint64 nowMs, bool confirmed,
                              const std::vector<NarrowHit>& hits)
{
    Tracked source;
    source.id = m_nextId++;
    source.bornMs = nowMs;
    source.confirmed = confirmed;
    source.wideBorn = !confirmed;
    replay(hits, source.evidence);
    m_open.push_back(std::move(source));
    m_places.push_back({first, last, m_open.back().id, nowMs});
    rebuildPlaceMap();
}

void SourceTracker::joinPlacesUnder(const Spot& spot, qint64 nowMs)
{
    std::vector<qint64> sources; // of the places under the spot, in channel order
    for (int k = spot.first; k <= spot.last; ++k) {
        const int index = m_placeAt[std::size_t(k)];
        if (index == 0)
            continue;
        const Place& place = m_places[std::size_t(index - 1)];
        // One settled place under the spot is enough to call off the whole join: a strong spot may
        // cover several sources already told apart.
        if (!learning(place, nowMs))
            return;
        if (std::find(sources.begin(), sources.end(), place.sourceId) == sources.end())
            sources.push_back(place.sourceId);
    }
    if (sources.size() < 2)
        return;
    // Starts inside out, so the first place found sets both ends. Learning places on 8 to 14 and
    // 25 to 33 under one spot become a single place on 8 to 33.
    int first = kLastChannel;
    int last = kFirstChannel;
    for (const Place& place : m_places) {
        if (std::find(sources.begin(), sources.end(), place.sourceId) != sources.end()) {
            first = std::min(first, place.first);
            last = std::max(last, place.last);
        }
    }
    for (std::size_t i = 1; i < sources.size(); ++i) {
        // The source lowest in the band survives. Pointers are looked up again on each turn
        // because drop erases from m_open and shifts what follows.
        tracked(sources.front())->evidence.merge(tracked(sources[i])->evidence);
        drop(sources[i]);
    }
    for (Place& place : m_places) {
        if (place.sourceId == sources.front()) {
            place.first = first;
            place.last = last;
            break;
        }
    }
    rebuildPlaceMap();
}

// Removes a source with all its places and leaves no trace in the ended list. The map holds
// positions in m_places, so it is rebuilt once they have shifted.
void SourceTracker::drop(qint64 sourceId)
{
    m_places.erase(
        std::remove_if(m_places.begin(), m_places.end(),
                       [sourceId](const Place& place) { return place.sourceId == sourceId; }),
        m_places.end());
    m_open.erase(
        std::remove_if(m_open.begin(), m_open.end(),
                       [sourceId](const Tracked& source) { return source.id == sourceId; }),
        m_open.end());
    rebuildPlaceMap();
}

void SourceTracker::confirmOrDrop(qint64 nowMs)
{
    // Ids are gathered first, since dropping inside the loop would erase from the list being
    // walked.
    std::vector<qint64> dropped;
    for (Tracked& source : m_open) {
        if (source.confirmed || nowMs - source.bornMs < kLearnMs)
            continue;
        source.confirmed = source.evidence.wideSweeps() >= kLeastWideSweeps;
        if (!source.confirmed)
            dropped.push_back(source.id);
    }
    for (qint64 id : dropped)
        drop(id);
}

void SourceTracker::placeGroups(qint64 nowMs)
{
    for (int i = 0; i < kMostGroupsPerLook; ++i) {
        // The hits in the pool fell where no place was when they came: the channels placed
        // at any time since the oldest of them took none, wherever they are now.
        NarrowHitPool::ChannelMask placed{};
        // Computed anew for each group, because placing the previous one has taken channels.
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            placed[std::size_t(k)] = m_placeAt[std::size_t(k)] != 0 ||
                                     nowMs - m_placedMs[std::size_t(k)] <= kPoolWindowMs;
        const auto group = m_pool.takeStandingOut(placed);
        if (!group)
            return;
        placeGroup(*group, nowMs);
    }
}

void SourceTracker::placeGroup(const HitGroup& group, qint64 nowMs)
{
    // BLE advertising: narrow places on two or three of its channels are one source.
    if (const int advertising = bleChannelAt(group.first, group.last)) {
        for (const Place& place : m_places) {
            const int other = bleChannelAt(place.first, place.last);
            // Skips places off the advertising channels and those on the group's own one: only a
            // place on a different advertising channel shows the same source.
            if (other == 0 || other == advertising)
                continue;
            Tracked* source = tracked(place.sourceId);
            SourceEvidence hits;
            replay(group.hits, hits);
            source->evidence.merge(hits);
            source->origin = SourceOrigin::AdvertisingGroup;
            // The source now owns several places under one id. Adding to the list being walked is
            // only possible because the function returns at once.
            m_places.push_back({group.first, group.last, place.sourceId, nowMs});
            rebuildPlaceMap();
            return;
        }
    }
    openPlace(group.first, group.last, nowMs, true, group.hits);
}

void SourceTracker::scatter(const std::vector<NarrowHit>& hits)
{
    // Without this check an empty batch would open a scatter source that was never heard.
    if (!hits.empty())
        replay(hits, openScatter()->evidence);
}

SourceTracker::Tracked* SourceTracker::tracked(qint64 id)
{
    // The pointer holds only until m_open next gains or loses an element.
    const auto found = std::find_if(m_open.begin(), m_open.end(),
                                    [id](const Tracked& source) { return source.id == id; });
    return found == m_open.end() ? nullptr : &*found;
}

SourceTracker::Tracked* SourceTracker::openScatter()
{
    // Reuses the open scatter source, so there is one at a time. It owns no place; its evidence
    // comes from expired hits alone.
    for (Tracked& source : m_open) {
        if (source.origin == SourceOrigin::Scatter)
            return &source;
    }
    Tracked source;
    source.id = m_nextId++;
    source.origin = SourceOrigin::Scatter;
    m_open.push_back(std::move(source));
    return &m_open.back();
}

void SourceTracker::closeSweep(qint64 serial, qint64 timeMs)
{
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        // Remembers when each channel was last owned, so placeGroups can tell that a channel freed
        // a moment ago took no hits in the pool.
        if (m_placeAt[std::size_t(k)] != 0)
            m_placedMs[std::size_t(k)] = timeMs;
    }
    for (Tracked& source : m_open) {
        if (source.origin == SourceOrigin::Scatter) // heard once its hits leave the pool
            continue;
        source.evidence.closeSweep(serial, timeMs);
        // Keeps a copy of the evidence as of each steady wide sweep. What is heard later, perhaps
        // from something else on the same channels, can then be left out when the source ends.
        if (source.wideBorn && source.evidence.lastSteadyWideMs() == timeMs)
            source.atLastWide = source.evidence;
    }
}

void SourceTracker::closeSilent(qint64 nowMs)
{
    std::vector<Source> ended;
    const auto silent = [&](const Tracked& source) {
        const SourceEvidence& evidence = source.evidence;
        // The scatter is heard kPoolWindowMs late.
        const qint64 now = source.origin == SourceOrigin::Scatter ? nowMs - kPoolWindowMs : nowMs;
        const double usual =
            source.wideBorn ? evidence.meanWideIntervalMs() : evidence.meanIntervalMs();
        const qint64 last = source.wideBorn ? evidence.lastSteadyWideMs() : evidence.lastMs();
        // With a usual interval of 500 ms, 8 intervals make 4 s and the 10 s minimum holds; with
        // 2000 ms the source may be silent for 16 s.
        const double gap = std::max(double(kSourceGapMs), kGapIntervals * usual);
        // A source not heard yet has no last time to measure from, so it is not called silent.
        return evidence.activeSweeps() > 0 && double(now - last) > gap;
    };
    for (const Tracked& source : m_open) {
        if (!silent(source))
            continue;
        Tracked done = source;
        // Goes back to the last steady wide sweep, so the listed end is when the source itself was
        // last heard.
        if (source.wideBorn && source.atLastWide.activeSweeps() > 0)
            done.evidence = source.atLastWide;
        // A source that gets no verdict disappears here without being listed.
        if (const auto closed = listed(done, false))
            ended.push_back(*closed);
        m_places.erase(
            std::remove_if(m_places.begin(), m_places.end(),
                           [&](const Place& place) { return place.sourceId == source.id; }),
            m_places.end());
    }
    // Runs the same test again, so nothing it reads may change between the loop and this line.
    m_open.erase(std::remove_if(m_open.begin(), m_open.end(), silent), m_open.end());
    rebuildPlaceMap();
    std::sort(ended.begin(), ended.end(),
              [](const Source& a, const Source& b) { return a.lastSeenSerial < b.lastSeenSerial; });
    m_ended.insert(m_ended.end(), ended.begin(), ended.end());
}

void SourceTracker::rebuildPlaceMap()
{
    // 0 means no place, and i + 1 the place at position i. Where two ranges overlap, the later
    // place owns the channels.
    m_placeAt.fill(0);
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        for (int k = m_places[i].first; k <= m_places[i].last; ++k)
            m_placeAt[std::size_t(k)] = int(i + 1);
    }
}

// Judges the evidence afresh and returns nothing when no kind fits, so an open source can enter or
// leave the list as it is heard more.
std::optional<Source> SourceTracker::listed(const Tracked& source, bool ongoing) const
{
    const SourceMeasures measures = measuresOf(source.evidence, source.origin, m_pace.channelMs());
    const SourceVerdict verdict = verdictOf(measures);
    if (!verdict.kind)
        return std::nullopt;
    const SourceEvidence& evidence = source.evidence;
    Source listed;
    listed.id = source.id;
    listed.kind = *verdict.kind;
    listed.planChannel = verdict.planChannel;
    listed.why = verdict.why;
    listed.firstChannel = measures.coreFirst;
    listed.lastChannel = measures.coreLast;
    if (source.origin != SourceOrigin::Place) { // spread over the band: every channel it was on
        // Starts inside out, then widens to the lowest and highest channels heard. The core would
        // show only the busiest part of a source spread over the band.
        listed.firstChannel = kLastChannel;
        listed.lastChannel = kFirstChannel;
        for (int k = kFirstChannel; k <= kLastChannel; ++k) {
            if (evidence.channelHits(k) > 0) {
                listed.firstChannel = std::min(listed.firstChannel, k);
                listed.lastChannel = k;
            }
        }
    }
    listed.firstSeenSerial = evidence.firstSerial();
    listed.firstSeenMs = evidence.firstMs();
    listed.lastSeenSerial = evidence.lastSerial();
    listed.lastSeenMs = evidence.lastMs();
    listed.activeSweeps = evidence.activeSweeps();
    listed.peakLevel = evidence.peakLevel();
    listed.peakSerial = evidence.peakSerial();
    listed.peakMs = evidence.peakMs();
    listed.ongoing = ongoing;
    return listed;
}

void SourceTracker::forgetEndedBefore(qint64 serial)
{
    // Stops at the first source last seen at or after the serial, so what is removed depends on
    // the order of m_ended.
    while (!m_ended.empty() && m_ended.front().lastSeenSerial < serial)
        m_ended.pop_front();
}

QList<Source> SourceTracker::sources() const
{
    QList<Source> all(m_ended.begin(), m_ended.end());
    for (const Tracked& source : m_open) {
        if (const auto open = listed(source, true))
            all.append(*open);
    }
    // Latest heard first. On equal serials the ended sources stay ahead of the open ones, as they
    // were put in first.
    std::stable_sort(all.begin(), all.end(), [](const Source& a, const Source& b) {
        return a.lastSeenSerial > b.lastSeenSerial;
    });
    return all;
}

qint64 SourceTracker::memoryBytes() const
{
    qint64 ended = 0;
    for (const Source& source : m_ended)
        ended += qint64(sizeof(Source)) + source.why.size() * qint64(sizeof(QChar));
    // An estimate: the vectors count by capacity, as reserved room takes memory too, and each
    // ended source adds its explanation at 2 bytes a character.
    return qint64(sizeof(*this)) + qint64(m_open.capacity() * sizeof(Tracked)) +
           qint64(m_places.capacity() * sizeof(Place)) +
           qint64(m_pool.size()) * qint64(sizeof(NarrowHit)) + ended;
}
