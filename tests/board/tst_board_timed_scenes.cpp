/*
 * Plays scenes against their own clock and compares the levels they give with the sources they say
 * they play. loudShare() and playedFor() both sweep a fresh scene until its next sweep would start
 * past a given time; the first returns how often a range was loud, the second what the scene tells
 * of its sources. Since seed, kind and pace settle a scene, a test can learn a source's channels
 * or times from one scene and check them on another built alike. The last test works on Schedule
 * alone, without a scene.
 */
#include "PlanChannels.h"
#include "Scene.h"
#include "Schedule.h"

#include <QtTest>

Q_DECLARE_METATYPE(SceneKind)

namespace {

inline constexpr int kLoud = 17; // the threshold line N°1 when the program starts

// The share of sweeps, over `seconds`, with a channel from first to last at or above kLoud.
double loudShare(SceneKind kind, quint32 seed, double sweepMs, int first, int last,
                 int seconds = 60)
{
    Scene scene(seed, kind, sweepMs);
    int loud = 0;
    int sweeps = 0;
    // The end is set in scene time, not in a number of sweeps, so runs at different paces cover
    // the same span. Only sweep() moves the scene on, so the loop has to call it each time round.
    while (scene.nextSweepMs() < seconds * 1000.0) {
        const QList<int> levels = scene.sweep(kFirstChannel, kLastChannel);
        ++sweeps;
        for (int k = first; k <= last; ++k) {
            // Stops at the first loud channel, so a sweep counts once however wide the signal is:
            // 3 such sweeps out of 10 give 0.3. The index k - 1 relies on kFirstChannel being 1.
            if (levels[k - 1] >= kLoud) {
                ++loud;
                break;
            }
        }
    }
    // At least one sweep must have been taken, so seconds has to be above 0; otherwise this is 0.0
    // / 0 and gives no number.
    return double(loud) / sweeps;
}

QList<PlayedSource> playedFor(SceneKind kind, quint32 seed, int seconds)
{
    Scene scene(seed, kind, kLineRateSweepMs);
    // The levels are dropped: these sweeps serve only to carry the scene through the wanted time
    // before it is asked what it played.
    while (scene.nextSweepMs() < seconds * 1000.0)
        scene.sweep(kFirstChannel, kLastChannel);
    return scene.playedSources();
}

} // namespace

// The scenes played in time: what they tell they play, and what the pace changes.
class TestBoardTimedScenes : public QObject {
    Q_OBJECT

private slots:
    void eachSceneTellsWhatItPlays_data()
    {
        QTest::addColumn<SceneKind>("kind");
        QTest::addColumn<QList<SourceKind>>("kinds");
        QTest::newRow("wifi") << SceneKind::Wifi << QList<SourceKind>{SourceKind::Wifi};
        QTest::newRow("bluetooth") << SceneKind::Bluetooth << QList<SourceKind>{SourceKind::Hopper};
        QTest::newRow("ble") << SceneKind::Ble << QList<SourceKind>{SourceKind::Ble};
        QTest::newRow("zigbee") << SceneKind::Zigbee << QList<SourceKind>{SourceKind::Zigbee};
        QTest::newRow("sender") << SceneKind::Sender << QList<SourceKind>{SourceKind::Carrier};
        QTest::newRow("microwave")
            << SceneKind::Microwave << QList<SourceKind>{SourceKind::Microwave};
        QTest::newRow("wifi40") << SceneKind::Wifi40 << QList<SourceKind>{SourceKind::Wideband};
        QTest::newRow("wifi+ble") << SceneKind::WifiBle
                                  << QList<SourceKind>{SourceKind::Wifi, SourceKind::Ble};
        QTest::newRow("sender+wifi")
            << SceneKind::SenderWifi << QList<SourceKind>{SourceKind::Carrier, SourceKind::Wifi};
        QTest::newRow("microwave+bluetooth")
            << SceneKind::MicrowaveBluetooth
            << QList<SourceKind>{SourceKind::Microwave, SourceKind::Hopper};
        // The lists are compared in order, and the order is the scene's own, not that of its name:
        // here Wi-Fi comes first.
        QTest::newRow("zigbee+wifi")
            << SceneKind::ZigbeeWifi << QList<SourceKind>{SourceKind::Wifi, SourceKind::Zigbee};
        QTest::newRow("sender+bluetooth")
            << SceneKind::SenderBluetooth
            << QList<SourceKind>{SourceKind::Carrier, SourceKind::Hopper};
        // With no sources told, the loop over them checks nothing and the comparison with the
        // empty list alone decides.
        QTest::newRow("the scenes before these tell nothing")
            << SceneKind::Default << QList<SourceKind>{};
    }

    void eachSceneTellsWhatItPlays()
    {
        QFETCH(SceneKind, kind);
        QFETCH(QList<SourceKind>, kinds);
        for (quint32 seed : {1u, 2u, 3u}) {
            const QList<PlayedSource> played = playedFor(kind, seed, 200);
            QList<SourceKind> told;
            for (const PlayedSource& source : played) {
                told.append(source.kind);
                QVERIFY(!source.channels.isEmpty());
                QVERIFY(!source.times.isEmpty());
                // A plan channel of 0 stands for none, so it must be set for exactly those kinds
                // that have one.
                QCOMPARE(source.planChannel != 0, kindHasPlanChannel(source.kind));
            }
            QCOMPARE(told, kinds);
        }
    }

    void aNetworkIsPlayedOnItsChannel()
    {
        for (quint32 seed = 1; seed <= 8; ++seed) {
            const PlayedSource network = playedFor(SceneKind::Wifi, seed, 10).front();
            const int centre = wifiCentre(network.planChannel);
            // The told block reaches 10 channels to each side of the centre and is cut at the ends
            // of the band: a centre of 75 would give 65 to 80.
            QCOMPARE(network.channels.front().first, std::max(1, centre - 10));
            QCOMPARE(network.channels.front().last, std::min(80, centre + 10));
            // Loud on its block and nowhere past its shoulders.
            QVERIFY(loudShare(SceneKind::Wifi, seed, kLineRateSweepMs, centre - 9,
                              std::min(kLastChannel, centre + 9)) > 0.05);
            // Past a centre of 59 no channel is left above the shoulder, and the range would be
            // empty. Comparing with exactly 0.0 works because the share is a count of 0 divided by
            // the sweeps.
            if (centre + 21 <= 80)
                QCOMPARE(loudShare(SceneKind::Wifi, seed, kLineRateSweepMs, centre + 21, 80), 0.0);
        }
    }

    void aSlowerSweepCatchesMoreOfABurstySource_data()
    {
        QTest::addColumn<SceneKind>("kind");
        QTest::addColumn<quint32>("seed");
        QTest::newRow("Zigbee") << SceneKind::Zigbee << 3u;
        QTest::newRow("BLE") << SceneKind::Ble << 1u;
    }

    void aSlowerSweepCatchesMoreOfABurstySource()
    {
        QFETCH(SceneKind, kind);
        QFETCH(quint32, seed);
        // Both shares use the same seed and the same 60 seconds, so the sweep time is all that
        // differs between them.
        const double lineRate = loudShare(kind, seed, kLineRateSweepMs, 1, 80);
        const double fivePerSecond = loudShare(kind, seed, kFiveFramesSweepMs, 1, 80);
        // The gain has to be clear: with 0.2 at the line rate, the slower pace must come out above
        // 0.3.
        QVERIFY2(fivePerSecond > 1.5 * lineRate,
                 qPrintable(QStringLiteral("%1 against %2").arg(fivePerSecond).arg(lineRate)));
    }

    void anOvenIsSilentOutsideItsRunAndGatedWithinIt()
    {
        // One second of play is enough to ask for, but the first run must be told by then, with
        // its end, since the loop below is timed by it.
        const PlayedSource oven = playedFor(SceneKind::Microwave, 4, 1).front();
        const TimeSpan run = oven.times.front();
        // Built with the same seed, kind and pace as the scene that told its run, so that the same
        // run is played again.
        Scene scene(4, SceneKind::Microwave, kLineRateSweepMs);
        int loudBefore = 0;
        int stretchesWithin = 0;
        while (scene.nextSweepMs() < run.endMs + 5000) {
            // Read before sweep(), which moves the scene on to the next start.
            const double startMs = scene.nextSweepMs();
            const QList<int> levels = scene.sweep(kFirstChannel, kLastChannel);
            const int loud = int(std::count_if(levels.begin(), levels.end(),
                                               [](int level) { return level >= kLoud; }));
            // Counts sweeps that end before the run or start after it, so the sum covers both
            // sides in spite of its name. A sweep across either edge may be partly loud and is
            // left out. For a run from 1000 ms and sweeps of 100 ms, a start at 880 counts and one
            // at 950 does not.
            if (startMs + kLineRateSweepMs < run.startMs || startMs > run.endMs)
                loudBefore += loud;
            // On for half a mains cycle, off for the other: some channels of its hump are off.
            const auto first = oven.channels.front().first;
            const auto last = oven.channels.front().last;
            int changes = 0;
            // Compares each channel with the one below it, so it starts at the second channel of
            // the hump. Loud, loud, quiet, loud makes 2 changes.
            for (int k = first + 1; k <= last; ++k)
                changes += (levels[k - 1] >= kLoud) != (levels[k - 2] >= kLoud) ? 1 : 0;
            // Only sweeps wholly inside the run count. Two changes mean that a stretch, loud or
            // quiet, both begins and ends within the hump.
            if (startMs > run.startMs && startMs + kLineRateSweepMs < run.endMs && changes >= 2)
                ++stretchesWithin;
        }
        QCOMPARE(loudBefore, 0);
        QVERIFY(stretchesWithin > 100);
    }

    void aSourceThatComesAndGoesKeepsToItsRanges()
    {
        Random random(7);
        Schedule schedule = Schedule::comesAndGoes({1000, 2000}, {500, 700});
        QVERIFY(schedule.onAt(0, random));
        // Asks in steps of 50 ms, far shorter than the shortest gap of 500 ms, and always forward
        // in time.
        for (double ms = 0; ms < 60000; ms += 50)
            schedule.onAt(ms, random);
        const QList<TimeSpan> spans = schedule.spans();
        // The longest cycle is 2000 + 700 = 2700 ms, so even at the slowest 23 spans start before
        // the last question at 59950 ms.
        QVERIFY(spans.size() > 20);
        QCOMPARE(spans.front().startMs, 0.0);
        for (qsizetype i = 0; i < spans.size(); ++i) {
            // The last span is held to the range as well, so its end must be the planned one even
            // where that lies beyond the last time asked.
            const double on = spans[i].endMs - spans[i].startMs;
            QVERIFY(on >= 1000 && on <= 2000);
            if (i > 0) {
                const double off = spans[i].startMs - spans[i - 1].endMs;
                QVERIFY(off >= 500 && off <= 700);
            }
        }
        // The same seed and ranges must give the same spans although this schedule is asked only
        // once, late: the draws may not depend on how often it is asked.
        Random again(7);
        Schedule later = Schedule::comesAndGoes({1000, 2000}, {500, 700});
        // One millisecond past the first span is sure to be in the gap, which lasts at least 500
        // ms.
        const double gapMs = spans[0].endMs + 1;
        QVERIFY(!later.onAt(gapMs, again));
        QCOMPARE(later.nextOnMs(gapMs, again), spans[1].startMs);
    }
};

QTEST_GUILESS_MAIN(TestBoardTimedScenes)
#include "tst_board_timed_scenes.moc"
