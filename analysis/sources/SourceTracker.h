#pragma once

#include "NarrowHitPool.h"
#include "Source.h"
#include "SourceEvidence.h"
#include "SourceVerdict.h"
#include "Sweep.h"
#include "SweepPace.h"
#include "SweepSpots.h"

#include <QList>

#include <deque>
#include <vector>

// Groups the channels at or above the threshold into sources, sweep by sweep, and says what
// each source is (the README's "The sources" tells the rules, kept in SourceRules.h).
//
// A source that stays put owns a place: a range of channels. Every channel at or above the
// threshold in a place counts for its source, whatever else sends there too, so a hopper
// crossing a network leaves the network whole. A wide spot outside every place opens a new
// place, which gathers its channels for kLearnMs. Narrow spots outside every place wait in a
// pool for kPoolWindowMs: a group of channels they keep coming back to becomes a place (Zigbee,
// BLE, a network heard by its beacons, a narrow carrier); those left over are the scatter,
// a hopper when spread over the band. A source ends when silent for long enough.
//
// Cheap enough for every sweep at the line's rate, and bounded: the open sources are a few,
// the pool holds kPoolWindowMs of narrow hits, the sources that ended are kept until the
// history lets their sweeps go.
class SourceTracker {
public:
    // firstId: the number of its first source; a tracker that replaces another goes on from the
    // other's nextId(), so that a source's number is never another's.
    explicit SourceTracker(int threshold, qint64 firstId = 1);

    int threshold() const { return m_threshold; }
    qint64 nextId() const { return m_nextId; }

    // Sweeps come in history order: serial numbers going up, times never going back.
    void add(const Sweep& sweep, qint64 serial);
    // The clock moved on without a sweep (a board gone silent): sources unheard for longer than
    // their gap end. Never earlier than the last sweep's time.
    void moveTo(qint64 nowMs) { closeSilent(nowMs); }
    // Forgets the sources last heard before this sweep (the history let them go).
    void forgetEndedBefore(qint64 serial);

    // The sources found so far that fit a kind, the last heard first.
    QList<Source> sources() const;

    // What the tracker keeps, in bytes, roughly: its open sources, places, pool and the sources
    // that ended.
    qint64 memoryBytes() const;

private:
    struct Place {
        int first = 0;
        int last = 0;
        qint64 sourceId = 0;
        qint64 bornMs = 0;
    };
    struct Tracked {
        qint64 id = 0;
        SourceOrigin origin = SourceOrigin::Place;
        SourceEvidence evidence;
        qint64 bornMs = 0;
        bool confirmed = true; // a place opened by a wide spot is not until it learned
        // A source opened by a wide spot is over when no wide spot came at its usual pace for
        // long enough, whatever hops or the odd wide spot still land on its channels; it ends
        // with its last such wide spot.
        bool wideBorn = false;
        SourceEvidence atLastWide;
        SourceMeasures measures; // as of the last look, twice a second
        SourceVerdict verdict;
    };

    void closeSilent(qint64 nowMs);
    void confirmOrDrop(qint64 nowMs);
    void joinPlacesUnder(const Spot& spot, qint64 nowMs);
    void drop(qint64 sourceId);
    void attribute(const Spot& spot, const Sweep& sweep, qint64 serial);
    bool learning(const Place& place, qint64 nowMs) const;
    void hear(qint64 sourceId, int first, int last, const Sweep& sweep);
    bool takesIn(const Place& place, const Spot& spot, qint64 nowMs);
    Place* placeTakingIn(const Spot& spot, qint64 nowMs);
    void extend(Place& place, int first, int last);
    void openPlace(int first, int last, qint64 nowMs, bool confirmed,
                   const std::vector<NarrowHit>& hits = {});
    void placeGroups(qint64 nowMs);
    void placeGroup(const HitGroup& group, qint64 nowMs);
    void joinWifiParts();
    void fillWifiBlocks();
    void takeNarrowPlacesWithin(qint64 network, int first, int last);
    void takeShoulders();
    void review();
    bool isWifi(const SourceEvidence& evidence) const;
    void scatter(const std::vector<NarrowHit>& hits);
    Tracked* tracked(qint64 id);
    Tracked* openScatter();
    void closeSweep(qint64 serial, qint64 timeMs);
    void rebuildPlaceMap();
    std::optional<Source> listed(const Tracked& source, bool ongoing) const;

    int m_threshold;
    qint64 m_nextId;
    std::vector<Place> m_places;
    std::array<int, kLastChannel + 1> m_placeAt{};     // index in m_places + 1, 0 for none
    std::array<qint64, kLastChannel + 1> m_placedMs{}; // when each channel was last in a place
    std::vector<Tracked> m_open;
    NarrowHitPool m_pool;
    SweepPace m_pace;
    qint64 m_lastScanMs = 0;
    std::deque<Source> m_ended; // by end
};
