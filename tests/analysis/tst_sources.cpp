#include "BandScript.h"
#include "DbmText.h"
#include "SourceRules.h"
#include "SourceTracker.h"
#include "SweepFixtures.h"

#include <QDateTime>
#include <QtTest>

Q_DECLARE_METATYPE(SourceKind)
Q_DECLARE_METATYPE(BandScript::Source)

namespace {

inline constexpr int kThreshold = 17;
inline constexpr qint64 kLineRateMs = 65;
inline constexpr qint64 kFivePerSecondMs = 200;

QList<Source> sourcesOf(const QList<Sweep>& sweeps, qint64 firstSerial = 0)
{
    SourceTracker tracker(kThreshold);
    for (qsizetype i = 0; i < sweeps.size(); ++i)
        tracker.add(sweeps[i], firstSerial + i);
    return tracker.sources();
}

QString listed(const QList<Source>& sources)
{
    QStringList rows;
    for (const Source& source : sources)
        rows << QStringLiteral("%1 %2-%3 (%4)")
                    .arg(source.kindText())
                    .arg(source.firstChannel)
                    .arg(source.lastChannel)
                    .arg(source.why);
    return rows.join(QStringLiteral("; "));
}

const Source* findKind(const QList<Source>& sources, SourceKind kind)
{
    const auto found = std::find_if(sources.begin(), sources.end(),
                                    [kind](const Source& source) { return source.kind == kind; });
    return found == sources.end() ? nullptr : &*found;
}

} // namespace

// The source list: which sources a band holds, what each is, where and when.
class TestSources : public QObject {
    Q_OBJECT

private slots:
    void eachKindFromASmallFixture_data()
    {
        QTest::addColumn<BandScript::Source>("source");
        QTest::addColumn<qint64>("sweepMs");
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<int>("planChannel");
        QTest::addColumn<int>("firstChannel");
        QTest::addColumn<int>("lastChannel");
        QTest::newRow("a network in bursts, line rate")
            << network(6, 0.6, 24) << kLineRateMs << SourceKind::Wifi << 6 << 27 << 47;
        QTest::newRow("a network in bursts, 5 frames/s")
            << network(11, 0.6, 24) << kFivePerSecondMs << SourceKind::Wifi << 11 << 52 << 72;
        QTest::newRow("a network heard by its beacons only")
            << network(1, 0.0, 22, 0.4) << kLineRateMs << SourceKind::Wifi << 1 << 2 << 22;
        QTest::newRow("a hopper") << hopper(2, 22) << kLineRateMs << SourceKind::Hopper << 0 << 2
                                  << 80;
        QTest::newRow("BLE advertising")
            << advertising(0.1, 22) << kLineRateMs << SourceKind::Ble << 0 << 2 << 80;
        QTest::newRow("Zigbee 20") << packets(zigbeeCentre(20), 0.1, 24) << kLineRateMs
                                   << SourceKind::Zigbee << 20 << 49 << 51;
        QTest::newRow("Zigbee 15, beside BLE 38")
            << packets(zigbeeCentre(15), 0.1, 24) << kFivePerSecondMs << SourceKind::Zigbee << 15
            << 24 << 26;
        QTest::newRow("a narrow carrier")
            << carrier(60, 61, 25) << kLineRateMs << SourceKind::Carrier << 0 << 60 << 61;
        QTest::newRow("a video sender")
            << carrier(24, 40, 25) << kLineRateMs << SourceKind::Carrier << 0 << 24 << 40;
        QTest::newRow("a microwave oven, line rate")
            << oven(58, 5, 9, 28) << kLineRateMs << SourceKind::Microwave << 0 << 43 << 73;
        QTest::newRow("a microwave oven, 5 frames/s")
            << oven(58, 5, 9, 28) << kFivePerSecondMs << SourceKind::Microwave << 0 << 43 << 73;
        QTest::newRow("a 40 MHz network")
            << wideNetwork(5, 0.6, 24) << kLineRateMs << SourceKind::Wideband << 0 << 23 << 61;
    }

    void eachKindFromASmallFixture()
    {
        QFETCH(BandScript::Source, source);
        QFETCH(qint64, sweepMs);
        QFETCH(SourceKind, kind);
        QFETCH(int, planChannel);
        QFETCH(int, firstChannel);
        QFETCH(int, lastChannel);
        BandScript band(sweepMs);
        band.add(source);
        const QList<Source> sources = sourcesOf(band.sweeps(0, 60000));
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        const Source& found = sources.front();
        QCOMPARE(found.kind, kind);
        QCOMPARE(found.planChannel, planChannel);
        // Within its channels, give or take one at its edges, and over their middle.
        const int middle = (firstChannel + lastChannel) / 2;
        QVERIFY2(found.firstChannel >= firstChannel - 1 && found.lastChannel <= lastChannel + 1 &&
                     found.firstChannel <= middle && found.lastChannel >= middle,
                 qPrintable(listed(sources)));
        QVERIFY(found.ongoing);
    }

    void aHopperCrossingANetworkLeavesTwoSources_data()
    {
        QTest::addColumn<qint64>("sweepMs");
        QTest::addColumn<int>("hits");
        QTest::newRow("line rate, one hop a sweep") << kLineRateMs << 1;
        QTest::newRow("5 frames/s, three hops a sweep") << kFivePerSecondMs << 3;
    }

    void aHopperCrossingANetworkLeavesTwoSources()
    {
        QFETCH(qint64, sweepMs);
        QFETCH(int, hits);
        // The hopper is on first; its hops land on the network's channels as anywhere else.
        BandScript band(sweepMs);
        band.add(hopper(hits, 22));
        band.add(network(6, 0.5, 24), 20000);
        const QList<Source> sources = sourcesOf(band.sweeps(0, 90000));
        QVERIFY2(sources.size() == 2, qPrintable(listed(sources)));
        const Source* network = findKind(sources, SourceKind::Wifi);
        const Source* hops = findKind(sources, SourceKind::Hopper);
        QVERIFY2(network && hops, qPrintable(listed(sources)));
        QCOMPARE(network->planChannel, 6);
        QVERIFY2(network->firstChannel >= 26 && network->lastChannel <= 48,
                 qPrintable(listed(sources)));
        QVERIFY(network->firstSeenMs >= 20000 && network->firstSeenMs < 21000);
        // The hopper still spreads over the band on both sides of the network.
        QVERIFY(hops->firstChannel <= 5 && hops->lastChannel >= 75);
        QVERIFY(hops->firstSeenMs < 1000);
    }

    void aNetworkThatPausesStaysOneSourceUntilItsPauseIsLong_data()
    {
        QTest::addColumn<qint64>("pauseMs");
        QTest::addColumn<int>("count");
        QTest::newRow("5 s") << qint64(5000) << 1;
        QTest::newRow("9 s") << qint64(9000) << 1;
        QTest::newRow("30 s") << qint64(30000) << 2;
    }

    void aNetworkThatPausesStaysOneSourceUntilItsPauseIsLong()
    {
        QFETCH(qint64, pauseMs);
        QFETCH(int, count);
        BandScript band(kLineRateMs);
        band.add(network(11, 0.9, 24, 0.0), 0, 30000);
        band.add(network(11, 0.9, 24, 0.0), 30000 + pauseMs, 60000 + pauseMs);
        const QList<Source> sources = sourcesOf(band.sweeps(0, 60000 + pauseMs));
        QVERIFY2(sources.size() == count, qPrintable(listed(sources)));
        for (const Source& source : sources)
            QCOMPARE(source.kindText(), QStringLiteral("Réseau Wi-Fi (canal 11)"));
        const Source& last = sources.front(); // the last heard first
        QVERIFY(last.lastSeenMs > 60000 + pauseMs - 1000);
        if (count == 1) {
            QVERIFY(last.firstSeenMs < 1000);
            // Its active share counts the pause: on in 90 % of the sweeps it was on.
            const double onShare = 60000.0 / (60000 + pauseMs);
            QVERIFY2(std::abs(last.activePercent() - 90 * onShare) < 5,
                     qPrintable(QString::number(last.activePercent())));
        } else {
            QVERIFY(last.firstSeenMs >= 30000 + pauseMs);
            QVERIFY(!sources.back().ongoing);
            QVERIFY(sources.back().lastSeenMs < 30000);
        }
    }

    void aSourceEndsAfterItsGap_data()
    {
        QTest::addColumn<qint64>("silenceMs");
        QTest::addColumn<int>("count");
        QTest::newRow("a sweep short of the gap") << kSourceGapMs - kLineRateMs << 1;
        QTest::newRow("the gap") << kSourceGapMs << 1;
        QTest::newRow("a sweep past the gap") << kSourceGapMs + kLineRateMs << 2;
    }

    void aSourceEndsAfterItsGap()
    {
        QFETCH(qint64, silenceMs);
        QFETCH(int, count);
        // A carrier heard in every sweep, silent between two sweeps silenceMs apart.
        QList<Sweep> sweeps;
        for (int i = 0; i < 100; ++i)
            sweeps.append(sweepOf("7=25 8=25", i * kLineRateMs));
        const qint64 backMs = 99 * kLineRateMs + silenceMs;
        for (int i = 0; i < 100; ++i)
            sweeps.append(sweepOf("7=25 8=25", backMs + i * kLineRateMs));
        const QList<Source> sources = sourcesOf(sweeps);
        QVERIFY2(sources.size() == count, qPrintable(listed(sources)));
        QCOMPARE(sources.back().firstSeenMs, 0);
        QCOMPARE(sources.front().lastSeenMs, backMs + 99 * kLineRateMs);
    }

    void aMicrowaveBurstAtLunchtimeIsOneSourceWithItsDuration_data()
    {
        QTest::addColumn<qint64>("sweepMs");
        QTest::newRow("line rate") << kLineRateMs;
        QTest::newRow("5 frames/s") << kFivePerSecondMs;
    }

    void aMicrowaveBurstAtLunchtimeIsOneSourceWithItsDuration()
    {
        QFETCH(qint64, sweepMs);
        // Quiet from 11:59, the oven from 12:00:00 to 12:01:30, quiet again for a minute.
        const QDateTime noon(QDate(2026, 12, 17), QTime(12, 0));
        const qint64 startMs = noon.addSecs(-60).toMSecsSinceEpoch();
        BandScript band(sweepMs, startMs);
        band.add(oven(60, 6, 10, 28), 60000, 150000);
        const QList<Source> sources = sourcesOf(band.sweeps(0, 210000));
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        const Source& oven = sources.front();
        QCOMPARE(oven.kindText(), QStringLiteral("Four à micro-ondes"));
        QVERIFY(std::abs(oven.firstSeenMs - noon.toMSecsSinceEpoch()) <= sweepMs);
        QVERIFY(std::abs(oven.durationMs() - 90000) <= 2 * sweepMs);
        QVERIFY(!oven.ongoing);
        QVERIFY2(oven.activePercent() > 95, qPrintable(QString::number(oven.activePercent())));
    }

    void aSourceKnowsItsPeakAndTheFrameThatReachedIt()
    {
        // A carrier at level 22, once at 27 in the 40th sweep and again in the 60th.
        QList<Sweep> sweeps;
        for (int i = 0; i < 100; ++i)
            sweeps.append(sweepOf(i == 40 || i == 60 ? "33=27 34=22" : "33=22 34=22",
                                  1000 + i * kLineRateMs));
        const QList<Source> sources = sourcesOf(sweeps, 500);
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        const Source& source = sources.front();
        QCOMPARE(source.kind, SourceKind::Carrier);
        QCOMPARE(source.peakLevel, 27);
        QCOMPARE(source.peakSerial, 540);
        QCOMPARE(source.peakMs, 1000 + 40 * kLineRateMs);
        QCOMPARE(source.peakDbm(), levelDbm(27));
        QCOMPARE(source.firstSeenSerial, 500);
        QCOMPARE(source.lastSeenSerial, 599);
        QCOMPARE(source.activeSweeps, 100);
        QCOMPARE(source.activePercent(), 100.0);
    }

    void sourcesThatEndedGoWithTheHistory()
    {
        // A carrier for 20 s, 30 s of nothing, another for 20 s.
        BandScript band(kLineRateMs);
        band.add(carrier(10, 11, 25), 0, 20000);
        band.add(carrier(60, 61, 25), 50000, 70000);
        const QList<Sweep> sweeps = band.sweeps(0, 70000);
        SourceTracker tracker(kThreshold);
        for (qsizetype i = 0; i < sweeps.size(); ++i)
            tracker.add(sweeps[i], i);
        QCOMPARE(tracker.sources().size(), 2);
        const qint64 firstEnd = tracker.sources().back().lastSeenSerial;
        tracker.forgetEndedBefore(firstEnd);
        QCOMPARE(tracker.sources().size(), 2); // its last sweep is still kept
        tracker.forgetEndedBefore(firstEnd + 1);
        QCOMPARE(tracker.sources().size(), 1);
        QCOMPARE(tracker.sources().front().firstChannel, 60);
    }
};

QTEST_GUILESS_MAIN(TestSources)
#include "tst_sources.moc"
