/*
 * Plays scripted or hand-made sweeps to a SourceTracker, and in one test to an AnalysisModel, then
 * checks the sources that come out: kind, channels, times, peak, number and order. sourcesOf()
 * feeds a new tracker in time order under rising serials and returns its list, in which a source
 * on the air comes before those that ended. The tests of list order, marked channels and titles
 * need no sweeps: they fill in sources by hand and call one function on them.
 */
#include "AnalysisModel.h"
#include "BandScript.h"
#include "DbmText.h"
#include "SourceChannels.h"
#include "SourceNetworks.h"
#include "SourceRules.h"
#include "SourceTracker.h"
#include "SweepFixtures.h"

#include <QDateTime>
#include <QtTest>

Q_DECLARE_METATYPE(SourceKind)
Q_DECLARE_METATYPE(BandScript::Source)

namespace {

// The scripted levels are all 20 or more, so they pass this threshold; one test raises it to 23 to
// make a sender vanish.
inline constexpr int kThreshold = 17;
inline constexpr qint64 kLineRateMs = 65;
inline constexpr qint64 kFivePerSecondMs = 200;

// Each call has a tracker of its own, so no source carries over from one list of sweeps to the
// next. Sweep i gets the serial firstSerial + i.
QList<Source> sourcesOf(const QList<Sweep>& sweeps, qint64 firstSerial = 0)
{
    SourceTracker tracker(kThreshold);
    for (qsizetype i = 0; i < sweeps.size(); ++i)
        tracker.add(sweeps[i], firstSerial + i);
    return tracker.sources();
}

// Goes into failure messages, so that a wrong count also shows what was found and the reason given
// for each kind.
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

// Gives the first source of the kind, or null. The pointer leads into the caller's list, which
// must outlive it and stay unchanged, so a temporary won't do.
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
        // Wi-Fi 11 is centred on 62 (2462 MHz), and 10 channels on either side give 52 to 72. In
        // the same way channel 1, centred on 12, gives 2 to 22.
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
        // 39 channels centred on 42 are too wide for one plan channel, hence wideband with plan
        // channel 0.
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
        // A minute is about 923 sweeps at 65 ms but 300 at 200 ms; either must be enough to settle
        // on one source.
        const QList<Source> sources = sourcesOf(band.sweeps(0, 60000));
        // A failed QVERIFY2 leaves the test, so front() below never meets an empty list.
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        const Source& found = sources.front();
        QCOMPARE(found.kind, kind);
        QCOMPARE(found.planChannel, planChannel);
        // Within its channels, give or take one at its edges, and over their middle.
        const int middle = (firstChannel + lastChannel) / 2;
        // For 60 to 61 the middle is 60 by whole division, so the source may start at 59 or 60 and
        // end anywhere from 60 to 62. It may come out narrower than scripted as long as it holds
        // the middle.
        QVERIFY2(found.firstChannel >= firstChannel - 1 && found.lastChannel <= lastChannel + 1 &&
                     found.firstChannel <= middle && found.lastChannel >= middle,
                 qPrintable(listed(sources)));
        // The script runs up to the last sweep, so no silence has had time to end the source.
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
        // From here on this name hides the fixture function network(), which is why the band is
        // filled first.
        const Source* network = findKind(sources, SourceKind::Wifi);
        const Source* hops = findKind(sources, SourceKind::Hopper);
        QVERIFY2(network && hops, qPrintable(listed(sources)));
        QCOMPARE(network->planChannel, 6);
        QVERIFY2(network->firstChannel >= 26 && network->lastChannel <= 48,
                 qPrintable(listed(sources)));
        // Hops fell on these channels before the network came on at 20000 ms; they must not give
        // it an earlier start.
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
        // Still within the gap a source may be silent for, while the 30 s of the next row are
        // beyond it.
        QTest::newRow("9 s") << qint64(9000) << 1;
        QTest::newRow("30 s") << qint64(30000) << 2;
    }

    void aNetworkThatPausesStaysOneSourceUntilItsPauseIsLong()
    {
        QFETCH(qint64, pauseMs);
        QFETCH(int, count);
        BandScript band(kLineRateMs);
        // The 0.9 is the share of sweeps the network is on, against which the active percentage is
        // checked below.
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
            // A 5 s pause gives 90 * 60 / 65, about 83 %, and a 9 s one 90 * 60 / 69, about 78 %.
            // Leaving the pause out would give some 90 % and miss both by more than the 5 points
            // allowed.
            QVERIFY2(std::abs(last.activePercent() - 90 * onShare) < 5,
                     qPrintable(QString::number(last.activePercent())));
        } else {
            // The newer source must start after the pause and the older one end before it, so the
            // silence belongs to neither.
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
        // A silence of exactly the gap doesn't end a source; it has to be longer. The rows on
        // either side differ from this one by a single sweep.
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
        // Silence counts from the last sweep heard, at 99 * 65 = 6435 ms. No sweeps are made for
        // the time between, so the gap has to be judged by the sweeps' times and not by counting
        // empty ones.
        const qint64 backMs = 99 * kLineRateMs + silenceMs;
        for (int i = 0; i < 100; ++i)
            sweeps.append(sweepOf("7=25 8=25", backMs + i * kLineRateMs));
        const QList<Source> sources = sourcesOf(sweeps);
        QVERIFY2(sources.size() == count, qPrintable(listed(sources)));
        // With one source, front() and back() are the same and these lines check its two ends.
        // With two, back() is the older and front() the newer.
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
        // The band's clock starts at 11:59, and the times given to add() and sweeps() count from
        // there: 60000 is noon, 150000 is 12:01:30.
        BandScript band(sweepMs, startMs);
        band.add(oven(60, 6, 10, 28), 60000, 150000);
        const QList<Source> sources = sourcesOf(band.sweeps(0, 210000));
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        const Source& oven = sources.front();
        QCOMPARE(oven.kindText(), QStringLiteral("Four à micro-ondes"));
        QVERIFY(std::abs(oven.firstSeenMs - noon.toMSecsSinceEpoch()) <= sweepMs);
        // The first and the last sweep that hear the oven can each be off by up to one sweep time,
        // so the duration gets twice the leeway of the start.
        QVERIFY(std::abs(oven.durationMs() - 90000) <= 2 * sweepMs);
        // The quiet minute at the end is longer than the gap a source may be silent for, so the
        // oven has ended by the last sweep.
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
        // Serials start at 500 so that a serial mistaken for a position in the list would show.
        const QList<Source> sources = sourcesOf(sweeps, 500);
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        const Source& source = sources.front();
        QCOMPARE(source.kind, SourceKind::Carrier);
        QCOMPARE(source.peakLevel, 27);
        // 500 + 40, the first sweep to reach 27. The same level in sweep 60 must not replace it: a
        // peak moves only for a higher level.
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
        // The bound itself is kept: a source goes once its last serial is below the number given,
        // hence firstEnd + 1 for the call that removes it.
        tracker.forgetEndedBefore(firstEnd);
        QCOMPARE(tracker.sources().size(), 2); // its last sweep is still kept
        tracker.forgetEndedBefore(firstEnd + 1);
        QCOMPARE(tracker.sources().size(), 1);
        QCOMPARE(tracker.sources().front().firstChannel, 60);
    }

    // The model keeps the sources of its history: it lets them go with their sweeps, finds them
    // again when the threshold moves, never giving a number twice, and tells those of the span.
    void theModelKeepsTheSourcesOfItsHistory()
    {
        // A sender at 25 for 20 s, 30 s of nothing, another at 20 for 20 s; 2 min of history.
        BandScript band(kLineRateMs);
        band.add(carrier(10, 20, 25), 0, 20000);
        band.add(carrier(60, 70, 20), 50000, 70000);
        // The history's size is a number of sweeps: 120000 / 65 gives 1846, just under two minutes
        // at this pace.
        AnalysisModel model(120000 / kLineRateMs);
        // Each call goes on where the one before stopped. They must follow in time, as the model's
        // history grows at one end and loses its oldest sweeps at the other.
        const auto play = [&](qint64 fromMs, qint64 toMs) {
            for (const Sweep& sweep : band.sweeps(fromMs, toMs))
                model.addSweep(sweep);
        };
        play(0, 70000);
        QList<Source> sources = model.sources();
        QVERIFY2(sources.size() == 2, qPrintable(listed(sources)));
        QCOMPARE(sources.front().firstChannel, 60); // the last heard first
        QCOMPARE(sources.back().firstChannel, 10);
        QCOMPARE(model.sourcesInSpan().size(), 2); // the minute from 10 s
        play(70000, 85000);
        // 85 s still fit in the history, so the full list keeps both senders while the span
        // already shows one.
        QCOMPARE(model.sources().size(), 2);
        QCOMPARE(model.sourcesInSpan().size(), 1); // from 25 s: the first sender has left it
        play(85000, 145000);
        sources = model.sources(); // the history from 25 s: the first sender has left it too
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        // A source that is kept must still have the sweep of its peak in the history, or its
        // serial would lead nowhere.
        QVERIFY(model.history().indexOfSerial(sources.front().peakSerial) >= 0);

        const qint64 before = sources.front().id;
        // A new threshold searches the kept sweeps again. The sender at 20 is lost at 23 and found
        // anew at 17, under a higher id, so an id noted earlier can't come to mean another source.
        model.setThreshold(23); // only the first sender reached 23, and it has left
        sources = model.sources();
        QVERIFY2(sources.isEmpty(), qPrintable(listed(sources)));
        model.setThreshold(kThreshold);
        sources = model.sources();
        QVERIFY2(sources.size() == 1, qPrintable(listed(sources)));
        QCOMPARE(sources.front().firstChannel, 60);
        QVERIFY(sources.front().id > before); // found again: a number of its own
    }

    void theListOrder_data()
    {
        QTest::addColumn<bool>("aOnTheAir");
        QTest::addColumn<qint64>("aFirst");
        QTest::addColumn<qint64>("aLast");
        QTest::addColumn<bool>("bOnTheAir");
        QTest::addColumn<qint64>("bFirst");
        QTest::addColumn<qint64>("bLast");
        QTest::addColumn<bool>("aBeforeB");
        // Ended sources go by their last serial, highest first: 90 before 80, whatever their
        // starts. The LL makes the cells qint64 like their columns, since Qt Test rejects a plain
        // int there.
        QTest::newRow("ended: the last heard first")
            << false << 0LL << 90LL << false << 50LL << 80LL << true;
        QTest::newRow("ended: heard earlier comes after")
            << false << 50LL << 80LL << false << 0LL << 90LL << false;
        QTest::newRow("on the air before ended")
            << true << 0LL << 10LL << false << 0LL << 90LL << true;
        // By the last sweep heard b would lead, 100 against 99, but on the air the earlier start
        // counts, 0 before 5. Sources on the air thus don't change places with each new sweep.
        QTest::newRow("on the air: the longest first, whoever was heard last")
            << true << 0LL << 99LL << true << 5LL << 100LL << true;
        QTest::newRow("on the air: a newer one after")
            << true << 5LL << 100LL << true << 0LL << 99LL << false;
    }

    void theListOrder()
    {
        QFETCH(bool, aOnTheAir);
        QFETCH(qint64, aFirst);
        QFETCH(qint64, aLast);
        QFETCH(bool, bOnTheAir);
        QFETCH(qint64, bFirst);
        QFETCH(qint64, bLast);
        QFETCH(bool, aBeforeB);
        Source a;
        a.ongoing = aOnTheAir;
        a.firstSeenSerial = aFirst;
        a.lastSeenSerial = aLast;
        Source b;
        b.ongoing = bOnTheAir;
        b.firstSeenSerial = bFirst;
        b.lastSeenSerial = bLast;
        QCOMPARE(listedBefore(a, b), aBeforeB);
        // Two sources can't each come before the other; std::sort needs such a strict order.
        QVERIFY(!(listedBefore(a, b) && listedBefore(b, a)));
    }

    void theChannelsAViewMarks_data()
    {
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("marked");
        QTest::newRow("a network: its channels") << SourceKind::Wifi << 28 << 46 << "28-46";
        QTest::newRow("a hopper: all it crossed") << SourceKind::Hopper << 2 << 79 << "2-79";
        // The groups lie around the advertising channels at 2402, 2426 and 2480 MHz, one channel
        // to either side, the last cut off by the band's end at 80.
        QTest::newRow("BLE on all three: the advertising channels, not the band between")
            << SourceKind::Ble << 1 << 80 << "1-3 25-27 79-80";
        // Groups are cut to the source's own channels: the first loses 1, and 79-80 lies wholly
        // past 27 and is dropped.
        QTest::newRow("BLE on two, within its own channels")
            << SourceKind::Ble << 2 << 27 << "2-3 25-27";
        QTest::newRow("BLE heard on one channel of each side")
            << SourceKind::Ble << 3 << 79 << "3-3 25-27 79-79";
    }

    void theChannelsAViewMarks()
    {
        QFETCH(SourceKind, kind);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, marked);
        Source source;
        source.kind = kind;
        source.firstChannel = first;
        source.lastChannel = last;
        QStringList ranges;
        for (const ChannelRange& range : heardChannels(source))
            ranges << QStringLiteral("%1-%2").arg(range.first).arg(range.last);
        QCOMPARE(ranges.join(QLatin1Char(' ')), marked);
    }

    void wifiSourcesNamedByTheNetworksAround_data()
    {
        QTest::addColumn<SourceKind>("kind");
        QTest::addColumn<int>("planChannel");
        QTest::addColumn<QString>("title");
        // By strength the networks on channel 6 are Maison (80), Voisin (45), Maison again (30)
        // and the one with no name (20). The second Maison is left out and the empty name is shown
        // as hidden.
        QTest::newRow("channel 6: its networks, strongest first, each name once")
            << SourceKind::Wifi << 6
            << QStringLiteral("Réseau Wi-Fi (canal 6) : « Maison », « Voisin », réseau masqué");
        // Bureau, at 2422 MHz, is the nearest to channel 1, but its own channel is 3, so the title
        // names nobody.
        QTest::newRow("channel 1: none of the networks there")
            << SourceKind::Wifi << 1 << QStringLiteral("Réseau Wi-Fi (canal 1)");
        // The 5055 MHz network has the number 11 too and is the stronger, 90 against 50, so the
        // number isn't enough: the frequency must be checked as well.
        QTest::newRow("channel 11: not the 5 GHz network of that number")
            << SourceKind::Wifi << 11 << QStringLiteral("Réseau Wi-Fi (canal 11) : « Atelier »");
        QTest::newRow("Zigbee 15 is no network")
            << SourceKind::Zigbee << 15 << QStringLiteral("Zigbee (canal 15)");
        QTest::newRow("a hopper") << SourceKind::Hopper << 0 << QStringLiteral("Saut de fréquence");
    }

    void wifiSourcesNamedByTheNetworksAround()
    {
        QFETCH(SourceKind, kind);
        QFETCH(int, planChannel);
        QFETCH(QString, title);
        // The networks aren't listed by strength, so the order in the title has to come from
        // sourceTitle itself.
        const QList<WifiNetwork> around{
            {QStringLiteral("Voisin"), QStringLiteral("AA:00:00:00:00:01"), 2437, 6, 45},
            {QStringLiteral("Maison"), QStringLiteral("AA:00:00:00:00:02"), 2437, 6, 80},
            {QString(), QStringLiteral("AA:00:00:00:00:03"), 2437, 6, 20},
            {QStringLiteral("Maison"), QStringLiteral("AA:00:00:00:00:04"), 2437, 6, 30},
            {QStringLiteral("Atelier"), QStringLiteral("AA:00:00:00:00:05"), 2462, 11, 50},
            {QStringLiteral("Atelier 5 GHz"), QStringLiteral("AA:00:00:00:00:06"), 5055, 11, 90},
            {QStringLiteral("Bureau"), QStringLiteral("AA:00:00:00:00:07"), 2422, 3, 70}};
        Source source;
        source.kind = kind;
        source.planChannel = planChannel;
        QCOMPARE(sourceTitle(source, around), title);
    }
};

// Makes a main without a GUI. The moc file is included below because the Q_OBJECT class is defined
// in this .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestSources)
#include "tst_sources.moc"
