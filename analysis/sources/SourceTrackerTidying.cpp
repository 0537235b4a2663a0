/*
 * Takes stock of the open sources, then reshapes the places accordingly: two neighbouring parts
 * become one network, a network's place grows over its block, and narrow places beside a wide
 * source are folded into it. fillWifiBlocks() and takeShoulders() read the stored verdicts and
 * measures, so they act on what review() last wrote, while joinWifiParts() judges the evidence
 * afresh. In each merge the surviving source receives the evidence before the other source is
 * dropped.
 */
#include "SourceTracker.h"

#include "PlanChannels.h"
#include "SourceRules.h"

#include <algorithm>

// Twice a second the tracker takes stock: each source's kind as of now, and the places that
// its kinds tell apart or together.

void SourceTracker::review()
{
    for (Tracked& source : m_open) {
        source.measures = measuresOf(source.evidence, source.origin, m_pace.channelMs());
        source.verdict = verdictOf(source.measures);
    }
}

// Judges the evidence itself rather than a stored verdict, so it also works on a trial merge that
// belongs to no source.
bool SourceTracker::isWifi(const SourceEvidence& evidence) const
{
    return verdictOf(measuresOf(evidence, SourceOrigin::Place, m_pace.channelMs())).kind ==
           SourceKind::Wifi;
}

void SourceTracker::joinWifiParts()
{
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        for (std::size_t j = 0; j < m_places.size(); ++j) {
            const Place& low = m_places[i];
            const Place& high = m_places[j];
            // The gap counts the channels strictly between the two places: 10 to 15 and 18 to 24
            // leave 2. Overlapping or reversed pairs are skipped here, so each pair is weighed
            // only as lower then upper.
            if (high.first <= low.last || high.first - low.last - 1 > kLearnReach ||
                high.sourceId == low.sourceId)
                continue;
            Tracked* lowSource = tracked(low.sourceId);
            Tracked* highSource = tracked(high.sourceId);
            // A part that already passes as Wi-Fi alone is left as it is, which keeps two
            // neighbouring networks from becoming one.
            if (lowSource->origin != SourceOrigin::Place ||
                highSource->origin != SourceOrigin::Place || isWifi(lowSource->evidence) ||
                isWifi(highSource->evidence))
                continue;
            // Merged in a copy, so a refused join leaves both sources untouched.
            SourceEvidence both = lowSource->evidence;
            both.merge(highSource->evidence);
            if (!isWifi(both))
                continue;
            // One network seen in two parts: the lower place takes in the upper one.
            lowSource->evidence = both;
            m_places[i].last = high.last;
            drop(high.sourceId);
            return; // the places moved; the next look goes on
        }
    }
}

void SourceTracker::fillWifiBlocks()
{
    // The networks are listed first because taking in narrow places drops sources, which must not
    // happen while m_open is being walked.
    std::vector<std::pair<qint64, int>> networks; // source, Wi-Fi channel
    for (const Tracked& source : m_open) {
        if (source.origin == SourceOrigin::Place && source.verdict.kind == SourceKind::Wifi)
            networks.emplace_back(source.id, source.verdict.planChannel);
    }
    for (const auto& [network, channel] : networks) {
        const int first = std::max(kFirstChannel, wifiCentre(channel) - kWifiHalfBlock);
        const int last = std::min(kLastChannel, wifiCentre(channel) + kWifiHalfBlock);
        // The growth below stops at the first channel that a place holds, so the narrow places
        // inside the block go first.
        takeNarrowPlacesWithin(network, first, last);
        for (Place& place : m_places) {
            if (place.sourceId != network)
                continue;
            const auto free = [this](int k) {
                return k >= kFirstChannel && k <= kLastChannel && m_placeAt[std::size_t(k)] == 0;
            };
            while (place.first > first && free(place.first - 1))
                --place.first;
            while (place.last < last && free(place.last + 1))
                ++place.last;
            // Rebuilt after each growth, so the next network sees these channels as held and
            // cannot grow over them.
            rebuildPlaceMap();
        }
    }
}

void SourceTracker::takeNarrowPlacesWithin(qint64 network, int first, int last)
{
    // Collected first and dropped afterwards, since dropping changes the places this loop walks.
    std::vector<qint64> taken;
    for (const Place& place : m_places) {
        const Tracked* source = tracked(place.sourceId);
        // Only a narrow place lying wholly inside the range is taken; one standing on a BLE
        // advertising channel keeps its own source.
        if (place.sourceId != network && source->origin == SourceOrigin::Place &&
            place.last - place.first + 1 <= kWidestNarrow &&
            bleChannelAt(place.first, place.last) == 0 && place.first >= first &&
            place.last <= last)
            taken.push_back(place.sourceId);
    }
    for (qint64 id : taken) {
        tracked(network)->evidence.merge(tracked(id)->evidence);
        drop(id);
    }
}

void SourceTracker::takeShoulders()
{
    std::vector<std::pair<qint64, qint64>> taken; // narrow source, wide source
    for (const Place& wide : m_places) {
        const Tracked* source = tracked(wide.sourceId);
        if (source->origin != SourceOrigin::Place || source->measures.coreWidth() < kWideSpot)
            continue;
        // A network's shoulders reach over its neighbouring channels; a microwave oven's
        // drift, a little farther than it went yet; another wide source's, just past its edges.
        const bool oven = source->verdict.kind == SourceKind::Microwave;
        const int reach = oven ? kOvenReach : kLearnReach + 1;
        int first = wide.first - reach;
        int last = wide.last + reach;
        if (source->verdict.kind == SourceKind::Wifi) {
            first = wifiCentre(source->verdict.planChannel) - kWifiShoulderReach;
            last = wifiCentre(source->verdict.planChannel) + kWifiShoulderReach;
        }
        // Outside an oven's reach, a narrow source must also be quieter than the wide one's top by
        // kShoulderDrop; a louder one is a sender of its own.
        for (const Place& narrow : m_places) {
            const Tracked* other = tracked(narrow.sourceId);
            if (other->origin == SourceOrigin::Place && other->id != source->id &&
                narrow.last - narrow.first + 1 <= kWidestNarrow &&
                bleChannelAt(narrow.first, narrow.last) == 0 && narrow.first >= first &&
                narrow.last <= last &&
                (oven || other->measures.meanLevel <= source->measures.topLevel - kShoulderDrop))
                taken.emplace_back(other->id, source->id);
        }
    }
    // A narrow source within reach of two wide ones is listed twice. The first pair takes it, and
    // the check below skips the second.
    for (const auto& [narrow, wide] : taken) {
        Tracked* into = tracked(wide);
        Tracked* from = tracked(narrow);
        if (into && from) {
            into->evidence.merge(from->evidence);
            drop(narrow);
        }
    }
}
