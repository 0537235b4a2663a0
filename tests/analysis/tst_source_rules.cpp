/*
 * Checks the rules behind the source list one at a time, with no tracker in between: levels into
 * spots, narrow hits into groups, sweep times into a pace, and measures into a verdict. Each test
 * is a table of rows and a slot that Qt Test runs once for each row. For verdicts, a fixture
 * function gives measures that fit one kind and a row changes just what it is about, so another
 * verdict can be put down to that change. Channel n of the sweep lies at 2400 + n MHz: channel 37
 * is the centre of Wi-Fi 6.
 */
#include "NarrowHitPool.h"
#include "SourceRules.h"
#include "SourceVerdict.h"
#include "SweepFixtures.h"
#include "SweepPace.h"
#include "SweepSpots.h"

#include <QtTest>

#include <functional>

using Change = std::function<void(SourceMeasures&)>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(SourceKind)
Q_DECLARE_METATYPE(std::optional<SourceKind>)

namespace {

// Measures as a Wi-Fi 6 network in bursts gives them, changed by each case.
SourceMeasures network()
{
    SourceMeasures m;
    // 21 channels centred on (27 + 47) / 2 = 37, so the plan channel to find is 6. Core and top
    // coincide until a row moves the top alone.
    m.coreFirst = m.topFirst = 27;
    m.coreLast = m.topLast = 47;
    m.plateau = 1.0;
    m.activeSweeps = 1000;
    m.activeShare = 0.6;
    m.fill = 0.3;
    m.upperBandShare = 0.4;
    m.gatings = 1000;
    m.gatedShare = 0.1;
    m.gatedByRuns = true;
    m.levelSpread = 2.0;
    return m;
}

// As a microwave oven at the line's rate gives them.
SourceMeasures oven()
{
    // The sweep count, the gatings, gatedByRuns and the level spread come from network(), so a
    // change there reaches the oven's rows too.
    SourceMeasures m = network();
    m.coreFirst = m.topFirst = 45;
    m.coreLast = m.topLast = 70;
    m.plateau = 0.4;
    m.activeShare = 1.0;
    m.fill = 0.45;
    m.upperBandShare = 1.0;
    m.gatedShare = 0.7;
    return m;
}

// As a Zigbee network on channel 20 gives them.
SourceMeasures narrow()
{
    SourceMeasures m = network();
    m.coreFirst = m.topFirst = 49;
    m.coreLast = m.topLast = 51;
    m.activeShare = 0.2;
    m.upperBandShare = 1.0;
    return m;
}

// As the narrow hits no place explains give them when a hopper is on.
SourceMeasures scatter()
{
    SourceMeasures m;
    m.origin = SourceOrigin::Scatter;
    m.activeSweeps = 1000;
    m.spread = 70;
    m.hitsPerSecond = 8;
    m.advertisingChannels = 3;
    m.advertisingShare = 0.1;
    return m;
}

// Leaves the core where it is, which shows that a network is judged by its top: with the core
// still 21 channels wide, a top of 13 is no longer Wi-Fi.
void top(SourceMeasures& m, int first, int last)
{
    m.topFirst = first;
    m.topLast = last;
}

// Sets the top as well, so a call after top() undoes that one's change.
void core(SourceMeasures& m, int first, int last)
{
    m.coreFirst = m.topFirst = first;
    m.coreLast = m.topLast = last;
}

} // namespace

// The rules that make spots of a sweep, places of narrow hits, and a kind of measures.
class TestSourceRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a test's table by name, the slot's own with _data added, so the two must be
    // renamed together.
    void kindsHaveKeysForMachinesAndTextsForPeople_data()
    {
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<int>("planChannel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("wifi") << SourceKind::Wifi << 6 << "wifi"
                              << "Réseau Wi-Fi (canal 6)";
        QTest::newRow("hopper") << SourceKind::Hopper << 0 << "hopper"
                                << "Saut de fréquence";
        QTest::newRow("ble") << SourceKind::Ble << 0 << "ble"
                             << "Bluetooth LE";
        QTest::newRow("zigbee") << SourceKind::Zigbee << 15 << "zigbee"
                                << "Zigbee (canal 15)";
        QTest::newRow("carrier") << SourceKind::Carrier << 0 << "carrier"
                                 << "Émetteur continu";
        QTest::newRow("microwave") << SourceKind::Microwave << 0 << "microwave"
                                   << "Four à micro-ondes";
        QTest::newRow("wideband") << SourceKind::Wideband << 0 << "wideband"
                                  << "Large bande";
    }

    void kindsHaveKeysForMachinesAndTextsForPeople()
    {
        QFETCH(SourceKind, kind);
        QFETCH(int, planChannel);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(sourceKindKey(kind), key);
        QCOMPARE(sourceKindFromKey(key), kind);
        QCOMPARE(sourceKindText(kind, planChannel), text);
        QCOMPARE(kindHasPlanChannel(kind), planChannel != 0);
        // Keys are matched case and all: "WIFI" must give no kind.
        QVERIFY(!sourceKindFromKey(key.toUpper()));
    }

    void kindsAndTheirEdges_data()
    {
        QTest::addColumn<SourceMeasures>("base");
        QTest::addColumn<Change>("change");
        QTest::addColumn<std::optional<SourceKind>>("kind");
        QTest::addColumn<int>("planChannel");
        const auto none = std::optional<SourceKind>();
        const auto wifi = std::optional<SourceKind>(SourceKind::Wifi);
        const auto wideband = std::optional<SourceKind>(SourceKind::Wideband);
        const auto carrier = std::optional<SourceKind>(SourceKind::Carrier);
        const auto microwave = std::optional<SourceKind>(SourceKind::Microwave);
        const auto zigbee = std::optional<SourceKind>(SourceKind::Zigbee);
        const auto hopper = std::optional<SourceKind>(SourceKind::Hopper);
        const auto ble = std::optional<SourceKind>(SourceKind::Ble);
        // A cell must have exactly its column's type or Qt Test rejects the row, hence the lambdas
        // wrapped in Change and the kinds held as optionals.
        const Change same = [](SourceMeasures&) {};

        QTest::newRow("a Wi-Fi block") << network() << same << wifi << 6;
        QTest::newRow("heard in 4 sweeps only")
            << network() << Change([](auto& m) { m.activeSweeps = kLeastActiveSweeps - 1; }) << none
            << 0;
        // Widths count both ends: 30 to 44 is 15 channels, 31 to 43 is 13. The limits of a
        // network's top lie between these two, and between the 23 and 25 of the next pair.
        QTest::newRow("a top of 15 channels")
            << network() << Change([](auto& m) { top(m, 30, 44); }) << wifi << 6;
        QTest::newRow("a top of 13 channels")
            << network() << Change([](auto& m) { top(m, 31, 43); }) << wideband << 0;
        QTest::newRow("a top of 23 channels")
            << network() << Change([](auto& m) { top(m, 26, 48); }) << wifi << 6;
        QTest::newRow("a top of 25 channels")
            << network() << Change([](auto& m) { core(m, 25, 49); }) << wideband << 0;
        // 29 to 49 is centred on 39, 2 from channel 6's 37, which is near enough. 30 to 49 is
        // centred on 39.5, 2.5 from both 37 and channel 7's 42, and belongs to neither.
        QTest::newRow("centred 2 channels off")
            << network() << Change([](auto& m) { top(m, 29, 49); }) << wifi << 6;
        QTest::newRow("centred between two channels")
            << network() << Change([](auto& m) { core(m, 30, 49); }) << wideband << 0;
        QTest::newRow("on a plateau just")
            << network() << Change([](auto& m) { m.plateau = kLeastPlateau; }) << wifi << 6;
        QTest::newRow("no plateau")
            << network() << Change([](auto& m) { m.plateau = kLeastPlateau - 0.01; }) << wideband
            << 0;

        // Active share and fill lie exactly on their limits, which still makes a carrier; the next
        // two rows take 0.01 off one of them at a time.
        const Change sender = [](SourceMeasures& m) {
            core(m, 50, 60);
            m.activeShare = kCarrierActiveShare;
            m.fill = kCarrierFill;
            m.levelSpread = 0.8;
        };
        QTest::newRow("a video sender") << network() << sender << carrier << 0;
        // Captures by copy, because the row keeps this function until the test runs, when sender
        // and the other locals here are gone.
        QTest::newRow("a sender off now and then") << network() << Change([=](auto& m) {
            sender(m);
            m.activeShare = kCarrierActiveShare - 0.01;
        }) << wideband << 0;
        QTest::newRow("a sender with holes") << network() << Change([=](auto& m) {
            sender(m);
            m.fill = kCarrierFill - 0.01;
        }) << wideband << 0;
        // Too wide for a carrier, and centred on 59.5, 2.5 from both Wi-Fi 10 (57) and 11 (62), so
        // not a network either.
        QTest::newRow("a sender of 20 channels") << network() << Change([=](auto& m) {
            sender(m);
            core(m, 50, 69);
        }) << wideband << 0;
        // A top of 18 channels centred on 36.5, always on and nearly full, fits a network and a
        // carrier alike. The level's spread settles it: the 2.0 taken from network() gives Wi-Fi,
        // kCarrierMostSpread gives a carrier.
        const Change busy = [](SourceMeasures& m) {
            top(m, 28, 45);
            m.activeShare = 1.0;
            m.fill = 0.96;
        };
        QTest::newRow("a busy network, its level varying") << network() << busy << wifi << 6;
        QTest::newRow("a sender where a network would be, its level steady")
            << network() << Change([=](auto& m) {
                   busy(m);
                   m.levelSpread = kCarrierMostSpread;
               })
            << carrier << 0;

        QTest::newRow("an oven at the line's rate") << oven() << same << microwave << 0;
        QTest::newRow("runs of a half-cycle too few")
            << oven() << Change([](auto& m) { m.gatedShare = kOvenLeastGatedRuns - 0.01; })
            << wideband << 0;
        QTest::newRow("an oven at 5 frames/s") << oven() << Change([](auto& m) {
            m.gatedByRuns = false;
            m.gatedShare = kOvenLeastGatedSilences;
        }) << microwave << 0;
        QTest::newRow("silences of a half-cycle too few") << oven() << Change([](auto& m) {
            m.gatedByRuns = false;
            m.gatedShare = kOvenLeastGatedSilences - 0.01;
        }) << wideband << 0;
        // The gated share is still 0.7, enough in the first oven row, but it doesn't count when
        // drawn from too few gatings.
        QTest::newRow("too few runs to tell")
            << oven() << Change([](auto& m) { m.gatings = kOvenLeastGatings - 1; }) << wideband
            << 0;
        QTest::newRow("below 2.440 GHz")
            << oven() << Change([](auto& m) { m.upperBandShare = kOvenBandShare - 0.01; })
            << wideband << 0;
        QTest::newRow("filled") << oven() << Change([](auto& m) { m.fill = kOvenMostFill + 0.01; })
                                << wideband << 0;
        // Between the narrow shapes, where 5 channels still pass, and the wide ones, where 11 fell
        // to wideband above; hence no kind at all.
        QTest::newRow("9 channels")
            << oven() << Change([](auto& m) { core(m, 55, 63); }) << none << 0;

        QTest::newRow("Zigbee 20") << narrow() << same << zigbee << 20;
        QTest::newRow("one channel")
            << narrow() << Change([](auto& m) { core(m, 50, 50); }) << none << 0;
        QTest::newRow("5 channels")
            << narrow() << Change([](auto& m) { core(m, 48, 52); }) << zigbee << 20;
        QTest::newRow("centred 2 channels off")
            << narrow() << Change([](auto& m) { core(m, 51, 53); }) << none << 0;
        // For a narrow source the active share is enough: its level spread is still 2.0, which
        // kept the busy network above from being a carrier.
        QTest::newRow("always on")
            << narrow() << Change([](auto& m) { m.activeShare = kCarrierActiveShare; }) << carrier
            << 0;
        // Zigbee 15 is centred on 25 and BLE 38 on 26. One channel higher, in the next row, the
        // centre falls on BLE 38 and no kind is given, though it is just 1 from Zigbee 15.
        QTest::newRow("Zigbee 15, beside BLE 38")
            << narrow() << Change([](auto& m) { core(m, 24, 26); }) << zigbee << 15;
        QTest::newRow("on BLE 38")
            << narrow() << Change([](auto& m) { core(m, 25, 27); }) << none << 0;
        QTest::newRow("Zigbee 26, on BLE 39")
            << narrow() << Change([](auto& m) { core(m, 79, 80); }) << zigbee << 26;

        QTest::newRow("a hopper") << scatter() << same << hopper << 0;
        QTest::newRow("spread over 39 channels")
            << scatter() << Change([](auto& m) { m.spread = kHopperLeastSpread - 1; }) << none << 0;
        QTest::newRow("less than a sweep hit a second")
            << scatter() << Change([](auto& m) { m.hitsPerSecond = 0.9; }) << none << 0;
        QTest::newRow("slow BLE advertising") << scatter() << Change([](auto& m) {
            m.spread = 9;
            m.advertisingShare = kBleLeastShare;
        }) << ble << 0;
        QTest::newRow("on two advertising channels only") << scatter() << Change([](auto& m) {
            m.spread = 9;
            m.advertisingShare = 1;
            m.advertisingChannels = 2;
        }) << none << 0;
        // The origin outweighs the shape: with the origin narrow() gives, the same measures are
        // Zigbee 20.
        QTest::newRow("places on advertising channels")
            << narrow() << Change([](auto& m) { m.origin = SourceOrigin::AdvertisingGroup; }) << ble
            << 0;
    }

    void kindsAndTheirEdges()
    {
        QFETCH(SourceMeasures, base);
        QFETCH(Change, change);
        QFETCH(std::optional<SourceKind>, kind);
        QFETCH(int, planChannel);
        change(base);
        const SourceVerdict verdict = verdictOf(base);
        QCOMPARE(verdict.kind, kind);
        QCOMPARE(verdict.planChannel, planChannel);
        // A verdict has a reason exactly when it has a kind.
        QCOMPARE(verdict.why.isEmpty(), !kind.has_value());
    }

    void spotsOfASweep_data()
    {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QList<QPoint>>("spots"); // first and last channel of each
        QTest::newRow("nothing at the threshold") << "30=16" << QList<QPoint>{};
        QTest::newRow("neighbours make one spot")
            << "20=17 21=25 22=17 40=30" << QList<QPoint>{{20, 22}, {40, 40}};
        QTest::newRow("the band's ends") << "1=20 2=20 80=20" << QList<QPoint>{{1, 2}, {80, 80}};
        // The dip is taken from the lower top: 25 - 19 = 6 splits the spot, 25 - 20 = 5 in the
        // next row doesn't. The valley's own channel, 12, then belongs to neither spot.
        QTest::newRow("two tops, a dip of 6 below the lower")
            << "10=26 11=26 12=19 13=25" << QList<QPoint>{{10, 11}, {13, 13}};
        QTest::newRow("a dip of 5 is no valley")
            << "10=26 11=26 12=20 13=25" << QList<QPoint>{{10, 13}};
        QTest::newRow("a slope is no valley")
            << "10=30 11=25 12=20 13=17" << QList<QPoint>{{10, 13}};
    }

    void spotsOfASweep()
    {
        QFETCH(QString, levels);
        QFETCH(QList<QPoint>, spots);
        QList<QPoint> found;
        for (const Spot& spot : spotsOf(sweepOf(levels), 17))
            found.append({spot.first, spot.last});
        QCOMPARE(found, spots);
    }

    void narrowHitsStandOut_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("freeHits");
        QTest::addColumn<bool>("standsOut");
        QTest::newRow("8 hits, all on 3 channels") << 8 << 3 << 8 << true;
        QTest::newRow("7 hits, all on 3 channels") << 7 << 3 << 7 << false;
        // An even spread of 100 hits over 80 channels puts 100 * 21 / 80, about 26, on 21 of them:
        // 30 is too close to that, 60 in the next row isn't. Of 200 hits, 3 channels would get
        // 7.5; there 12 is too few and 30 enough.
        QTest::newRow("a hopper's share of 21 channels") << 30 << 21 << 100 << false;
        QTest::newRow("a network's beacons over 21 channels") << 60 << 21 << 100 << true;
        QTest::newRow("3 channels of a busy hopper") << 12 << 3 << 200 << false;
        QTest::newRow("Zigbee beside a busy hopper") << 30 << 3 << 200 << true;
    }

    void narrowHitsStandOut()
    {
        QFETCH(int, hits);
        QFETCH(int, channels);
        QFETCH(int, freeHits);
        QFETCH(bool, standsOut);
        // The :: is needed because QFETCH has just declared a local bool that hides the function.
        QCOMPARE(::standsOut(hits, channels, freeHits, kLastChannel), standsOut);
    }

    void thePoolTellsABlockFromANarrowGroup_data()
    {
        QTest::addColumn<QList<int>>("channels"); // where hits land, one after the other
        QTest::addColumn<QPoint>("group");
        // 16 hits on 16 different channels make one group; channel 37 has none and doesn't split
        // it.
        QTest::newRow("spread over a network's block")
            << QList<int>{30, 35, 40, 45, 32, 38, 44, 29, 33, 41, 36, 31, 43, 39, 34, 42}
            << QPoint(29, 45);
        QTest::newRow("on the same channels")
            << QList<int>{50, 50, 50, 50, 50, 50, 50, 50} << QPoint(50, 50);
        QTest::newRow("most on one channel of a block")
            << QList<int>{50, 50, 50, 50, 50, 50, 50, 50, 44, 56} << QPoint(50, 50);
    }

    void thePoolTellsABlockFromANarrowGroup()
    {
        QFETCH(QList<int>, channels);
        QFETCH(QPoint, group);
        NarrowHitPool pool;
        for (qsizetype i = 0; i < channels.size(); ++i) {
            NarrowHit hit;
            hit.first = hit.last = channels[i];
            hit.levels[0] = 22;
            hit.serial = i;
            hit.timeMs = 100 * i;
            pool.add(hit);
        }
        const auto found = pool.takeStandingOut(NarrowHitPool::ChannelMask{});
        QVERIFY(found);
        QCOMPARE(QPoint(found->first, found->last), group);
        // Its hits go with it, oldest first; the rest wait.
        QVERIFY(!found->hits.empty());
        QVERIFY(std::is_sorted(
            found->hits.begin(), found->hits.end(),
            [](const NarrowHit& a, const NarrowHit& b) { return a.timeMs < b.timeMs; }));
        // The last hit is at 1500 ms at most, so by this time all that the group left behind has
        // expired. Both parts together must give the number of hits put in.
        QCOMPARE(qsizetype(found->hits.size() + pool.takeExpired(1'000'000).size()),
                 channels.size());
    }

    void theBoardsPaceFromItsSweepTimes_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<double>("channelMs");
        QList<qint64> fivePerSecond;
        QList<qint64> lineRate;
        QList<qint64> stampedBySecond; // a raw log: the frames of a second share its stamp
        QList<qint64> afterAPause;
        for (int i = 0; i < 150; ++i) {
            fivePerSecond << 200 * i;
            lineRate << 65 * i;
            // Whole division: sweeps 0 to 4 are stamped 0, sweeps 5 to 9 are stamped 1000. From
            // steps of 0 or 1000 ms the pace must still come out as 200 / 80 = 2.5 ms a channel.
            stampedBySecond << 1000 * (i / 5);
            // Sweep 49 is at 9800 ms and sweep 50 at 20000 + 65 * 50 = 23250 ms. Neither that gap
            // nor the slower pace before it may weigh on the result.
            afterAPause << (i < 50 ? 200 * i : 20000 + 65 * i);
        }
        QTest::newRow("5 frames/s") << fivePerSecond << 2.5;
        QTest::newRow("the line's rate") << lineRate << 65.0 / 80;
        QTest::newRow("a raw log's seconds") << stampedBySecond << 2.5;
        QTest::newRow("after a pause") << afterAPause << 65.0 / 80;
        QTest::newRow("one sweep: the usual pace") << QList<qint64>{1000} << 2.5;
    }

    void theBoardsPaceFromItsSweepTimes()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(double, channelMs);
        SweepPace pace;
        for (qint64 time : times)
            pace.add(sweepOf({}, time));
        // 5 % leaves 2.5 a margin of 0.125, far from the line rate's 0.81, so the two paces can't
        // be confused.
        QVERIFY2(std::abs(pace.channelMs() - channelMs) < 0.05 * channelMs,
                 qPrintable(QString::number(pace.channelMs())));
    }
};

QTEST_GUILESS_MAIN(TestSourceRules)
#include "tst_source_rules.moc"
