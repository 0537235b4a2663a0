/*
 * Boils a source's evidence down to measures, then picks its kind by the first rule that matches.
 * measuresOf() works in stages, each resting on the one before: the core from how often channels
 * were heard, the top from the levels inside the core, then the fill, plateau and level spread
 * over that top. verdictOf() sees only these measures, never the evidence, so whatever a new rule
 * needs must be measured first. No state is kept between calls.
 */
#include "SourceVerdict.h"

#include "PlanChannels.h"
#include "SourceRules.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

int percent(double share)
{
    return int(std::lround(100.0 * share));
}

// Channel k stands at 2400 + k MHz. A centre between two channels rounds up: 12.5 gives 2413.
int megahertz(double channel)
{
    return 2400 + int(std::lround(channel));
}

// The plan channel n (first to last) whose centre(n) is within offset of the channel.
template <typename Centre>
int planChannelNear(double channel, int first, int last, int offset, Centre centre)
{
    // The lowest plan channel within reach wins, and 0 stands for none.
    for (int n = first; n <= last; ++n) {
        if (std::abs(channel - centre(n)) <= offset)
            return n;
    }
    return 0;
}

// How much of its heard runs or silences last a mains half-cycle (see SourceRules.h).
void measureGating(const SourceEvidence& evidence, double channelMs, SourceMeasures& m)
{
    // Whether the radio reads a channel at one moment of its dwell or keeps its highest level
    // over all of it, a run or a silence spans the channels read in a half-cycle, or one more
    // or one fewer.
    m.gatedByRuns = kShortestHalfCycleMs / channelMs >= kLongHalfCycle;
    // The bounds are in channels. Were both half-cycle limits 10 ms, at 2 ms a channel they would
    // be 4 and 6 before the slack widens them.
    const double shortest = (1 - kMainsSlack) * (kShortestHalfCycleMs / channelMs - 1);
    const double longest = (1 + kMainsSlack) * (kLongestHalfCycleMs / channelMs + 1);
    int gated = 0;
    // Runs shorter than kGatingRun are left out of the total as well as the gated count, so they
    // do not dilute the share. Silences count from one channel up.
    for (int length = m.gatedByRuns ? kGatingRun : 1; length <= kLastChannel; ++length) {
        const int count =
            int(m.gatedByRuns ? evidence.runsOfLength(length) : evidence.gapsOfLength(length));
        m.gatings += count;
        if (length >= shortest && length <= longest)
            gated += count;
    }
    m.gatedShare = m.gatings > 0 ? double(gated) / m.gatings : 0.0;
}

// The highest value over channels first to last, leaving out the kHotChannels highest when
// there are enough channels for that: a narrow source on a wide one's edge (BLE on a network's)
// must not set the wide one's measures.
template <typename Value> double beyondHotChannels(int first, int last, Value value)
{
    std::array<double, kLastChannel> values{};
    std::size_t count = 0;
    for (int k = first; k <= last; ++k) {
        // Zeros are left out, so the count below is of channels with a value, not of the range's
        // width.
        if (value(k) > 0)
            values[count++] = value(k);
    }
    if (count == 0)
        return 0;
    std::sort(values.begin(), values.begin() + count, std::greater<double>());
    // Were kHotChannels 2, the six values 9, 8, 5, 5, 4, 4 would give 5, but with only five values
    // the highest, 9, would stand.
    return count >= 2 * (kHotChannels + 1) ? values[kHotChannels] : values[0];
}

QString heard(const SourceMeasures& m)
{
    return QStringLiteral("entendu dans %1 % des balayages").arg(percent(m.activeShare));
}

QString filled(const SourceMeasures& m)
{
    return QStringLiteral("rempli à %1 %").arg(percent(m.fill));
}

QString block(const SourceMeasures& m)
{
    return QStringLiteral("%1 canaux centrés sur %2 MHz")
        .arg(m.coreWidth())
        .arg(megahertz(m.coreCentre()));
}

// Expects a core no wider than kWidestNarrow. The carrier test comes first, so a source heard
// nearly all the time is a carrier even on a Zigbee centre.
SourceVerdict narrowVerdict(const SourceMeasures& m)
{
    const QString where = m.coreWidth() == 1
                              ? QStringLiteral("1 canal à %1 MHz").arg(megahertz(m.coreCentre()))
                              : block(m);
    if (m.activeShare >= kCarrierActiveShare)
        return {SourceKind::Carrier, 0, QStringLiteral("%1, fixe, %2").arg(where, heard(m))};
    const int zigbee = planChannelNear(m.coreCentre(), kFirstZigbeeChannel, kLastZigbeeChannel,
                                       kPlanCentreOffset, zigbeeCentre);
    // Refuses Zigbee when an advertising channel lies strictly nearer to the core's centre; a tie
    // stays Zigbee. It is called only once a Zigbee channel was found, thanks to the order of the
    // tests below.
    const auto nearerAdvertising = [&](int channel) {
        return std::abs(m.coreCentre() - channel) < std::abs(m.coreCentre() - zigbeeCentre(zigbee));
    };
    if (zigbee != 0 && m.coreWidth() >= kNarrowestZigbee &&
        std::none_of(kBleAdvertisingChannels.begin(), kBleAdvertisingChannels.end(),
                     nearerAdvertising))
        return {SourceKind::Zigbee, zigbee, QStringLiteral("%1, fixes, %2").arg(where, heard(m))};
    return {};
}

SourceVerdict bleVerdict(const SourceMeasures& m)
{
    return {SourceKind::Ble, 0,
            QStringLiteral("impulsions étroites sur %1 des 3 canaux d'annonce (2402, 2426, 2480 "
                           "MHz), %2 % de ce qui est entendu, %3")
                .arg(m.advertisingChannels)
                .arg(percent(m.advertisingShare))
                .arg(heard(m))};
}

// Every test must hold. The least number of gatings keeps a high share drawn from a handful of
// runs or silences from deciding.
bool isOven(const SourceMeasures& m)
{
    return m.coreWidth() >= kNarrowestOven && m.upperBandShare >= kOvenBandShare &&
           m.fill <= kOvenMostFill && m.gatings >= kOvenLeastGatings &&
           m.gatedShare >= (m.gatedByRuns ? kOvenLeastGatedRuns : kOvenLeastGatedSilences);
}

} // namespace

int bleChannelAt(int first, int last)
{
    if (last - first + 1 > kWidestNarrow)
        return 0;
    // Halves are kept in the centre: channels 25 to 28 centre on 26.5, half a channel from 26.
    for (int channel : kBleAdvertisingChannels) {
        if (std::abs((first + last) / 2.0 - channel) <= kPlanCentreOffset)
            return channel;
    }
    return 0;
}

SourceMeasures measuresOf(const SourceEvidence& evidence, SourceOrigin origin, double channelMs,
                          int advertisingChannels)
{
    SourceMeasures m;
    m.origin = origin;
    m.advertisingChannels = advertisingChannels;
    m.activeSweeps = evidence.activeSweeps();
    // Both ends count: serials 10 to 19 make 10 sweeps, so 4 active ones give a share of 0.4.
    const qint64 sweeps = evidence.lastSerial() - evidence.firstSerial() + 1;
    m.activeShare = sweeps > 0 ? double(evidence.activeSweeps()) / double(sweeps) : 0.0;
    m.durationMs = evidence.lastMs() - evidence.firstMs();
    measureGating(evidence, channelMs, m);
    qint64 upper = 0;
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        if (evidence.channelHits(k) > 0)
            ++m.spread;
        if (k >= kOvenFirstChannel)
            upper += evidence.channelHits(k);
    }
    m.upperBandShare = evidence.hits() > 0 ? double(upper) / double(evidence.hits()) : 0.0;
    qint64 advertising = 0;
    for (int channel : kBleAdvertisingChannels) {
        qint64 there = 0;
        for (int k = std::max(kFirstChannel, channel - kPlanCentreOffset);
             k <= std::min(kLastChannel, channel + kPlanCentreOffset); ++k)
            there += evidence.channelHits(k);
        advertising += there;
        m.advertisingChannels += there > 0 ? 1 : 0;
    }
    m.advertisingShare = evidence.hits() > 0 ? double(advertising) / double(evidence.hits()) : 0.0;
    const auto hits = [&](int k) { return double(evidence.channelHits(k)); };
    const double most = beyondHotChannels(kFirstChannel, kLastChannel, hits);
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        // The core runs from the first channel that passes to the last, so a seldom heard channel
        // between them still counts in its width.
        if (most > 0 && hits(k) >= kCoreShare * most) {
            if (m.coreFirst == 0)
                m.coreFirst = k;
            m.coreLast = k;
        }
    }
    // Without a hit there is no core. The fields below stay 0, although coreWidth() and topWidth()
    // then read 1.
    if (m.coreFirst == 0)
        return m;
    // Channels heard too seldom count as level 0, so a few loud hits cannot set the loudest level.
    const auto level = [&](int k) {
        return hits(k) >= kCoreShare * most ? evidence.meanLevel(k) : 0.0;
    };
    const double loudest = beyondHotChannels(m.coreFirst, m.coreLast, level);
    m.topLevel = loudest;
    double levelSum = 0;
    // Weighted by hits over the whole band, not just the core: 3 hits at level 10 and 1 at level
    // 20 give 12.5.
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        levelSum += evidence.meanLevel(k) * hits(k);
    m.meanLevel = evidence.hits() > 0 ? levelSum / double(evidence.hits()) : 0.0;
    for (int k = m.coreFirst; k <= m.coreLast; ++k) {
        if (level(k) >= loudest - kTopDrop) {
            if (m.topFirst == 0)
                m.topFirst = k;
            m.topLast = k;
        }
    }
    const double mostOnTop = beyondHotChannels(m.topFirst, m.topLast, hits);
    int evenlyHeard = 0;
    double topHits = 0;
    for (int k = m.topFirst; k <= m.topLast; ++k) {
        m.levelSpread += evidence.levelSpread(k) / m.topWidth();
        evenlyHeard += hits(k) >= kPlateauShare * mostOnTop ? 1 : 0;
        // Capped at the active sweeps so that no channel adds more than a full share and the fill
        // stays within 1.
        topHits += std::min(hits(k), double(m.activeSweeps));
    }
    // Four top channels heard 10, 10, 5 and 5 times in 10 active sweeps give 30 / 40, a fill of
    // 0.75.
    m.fill = m.activeSweeps > 0 ? topHits / (m.topWidth() * double(m.activeSweeps)) : 0.0;
    m.plateau = double(evenlyHeard) / m.topWidth();
    // Counts active sweeps, not channel hits: 30 of them over 6000 ms give 5 a second. A source
    // seen at a single time gets 0.
    m.hitsPerSecond =
        m.durationMs > 0 ? 1000.0 * double(evidence.activeSweeps()) / double(m.durationMs) : 0.0;
    return m;
}

SourceVerdict verdictOf(const SourceMeasures& m)
{
    if (m.activeSweeps < kLeastActiveSweeps)
        return {};
    // An advertising group is BLE without further tests, and scatter can only be BLE or a hopper.
    // Only a place goes on to the rules on width.
    switch (m.origin) {
    case SourceOrigin::AdvertisingGroup:
        return bleVerdict(m);
    case SourceOrigin::Scatter:
        if (m.advertisingShare >= kBleLeastShare &&
            m.advertisingChannels >= kBleLeastScatteredChannels)
            return bleVerdict(m);
        if (m.spread >= kHopperLeastSpread && m.hitsPerSecond >= kHopperLeastHitsPerSecond)
            return {SourceKind::Hopper, 0,
                    QStringLiteral("impulsions brèves éparpillées sur %1 canaux, %2 balayages "
                                   "touchés par seconde")
                        .arg(m.spread)
                        .arg(int(std::lround(m.hitsPerSecond)))};
        return {};
    case SourceOrigin::Place:
        break;
    }
    if (m.coreWidth() <= kWidestNarrow)
        return narrowVerdict(m);
    // The Wi-Fi channel its top would fit, or 0. It is worked out ahead of the Wi-Fi rule because
    // the carrier rule needs it too.
    const int wifi =
        m.topWidth() >= kNarrowestWifi && m.topWidth() <= kWidestWifi && m.plateau >= kLeastPlateau
            ? planChannelNear(m.topCentre(), kFirstWifiChannel, kLastWifiChannel, kWifiCentreOffset,
                              wifiCentre)
            : 0;
    // Never silent and filling its channels: a carrier, unless it sits where a busy network
    // would and its level varies as a network's does with who sends.
    if (m.activeShare >= kCarrierActiveShare && m.fill >= kCarrierFill &&
        m.topWidth() <= kWidestCarrier && (wifi == 0 || m.levelSpread <= kCarrierMostSpread))
        return {SourceKind::Carrier, 0,
                QStringLiteral("%1, fixes, %2, %3").arg(block(m), heard(m), filled(m))};
    // Tested before Wi-Fi, so a source that fits both is listed as an oven.
    if (isOven(m))
        return {
            // The duration is rounded to the nearest second: 2500 ms shows as 3 s.
            SourceKind::Microwave, 0,
            QStringLiteral("%1 canaux de %2 à %3 MHz, %4, haché au rythme du secteur (%5 % "
                           "%6 d'une demi-période), %7 s")
                .arg(m.coreWidth())
                .arg(megahertz(m.coreFirst))
                .arg(megahertz(m.coreLast))
                .arg(filled(m))
                .arg(percent(m.gatedShare))
                .arg(m.gatedByRuns ? QStringLiteral("des salves") : QStringLiteral("des silences"))
                .arg((m.durationMs + 500) / 1000)};
    if (wifi != 0)
        return {SourceKind::Wifi, wifi,
                QStringLiteral("bloc de %1 canaux centré sur %2 MHz, %3, %4")
                    .arg(m.topWidth())
                    .arg(megahertz(m.topCentre()))
                    .arg(heard(m), filled(m))};
    if (m.coreWidth() >= kNarrowestWideband)
        return {SourceKind::Wideband, 0,
                QStringLiteral("%1, %2, %3").arg(block(m), heard(m), filled(m))};
    // Wider than narrow but short of wideband, with no other rule met: the source stays without a
    // kind.
    return {};
}
