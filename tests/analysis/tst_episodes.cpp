#include "AnalysisModel.h"
#include "DbmText.h"
#include "EpisodeDetector.h"
#include "SweepFixtures.h"

#include <QRandomGenerator>
#include <QtTest>

// Episodes at or above the threshold: how sweeps and channels join into one.
class TestEpisodes : public QObject {
    Q_OBJECT

public:
    enum Scene {
        Hopper,
        Carrier,
        Network,
        CarrierAndHopper,
        NetworkAndHopper,
        TwoNetworks,
        NetworkAndCarrier,
        Flood
    };
    Q_ENUM(Scene)

private:
    static constexpr qint64 kSweepMs = 66; // 15 sweeps a second
    static constexpr int kSceneSweeps = 300;

    // Seeded scenes over a floor of level 5, the threshold at 17. Sources that stay on are
    // on in the first and the last sweep; networks send in bursts in between.
    static QList<Sweep> scene(Scene kind)
    {
        QRandomGenerator random(kind + 1);
        QList<Sweep> sweeps;
        for (int i = 0; i < kSceneSweeps; ++i) {
            Sweep sweep = sweepOf({}, i * kSweepMs);
            const bool ends = i == 0 || i == kSceneSweeps - 1;
            const auto network = [&](int first, int last) {
                if (ends || random.bounded(100) < 60) {
                    for (int k = first; k <= last; ++k)
                        sweep.setLevel(k, 20 + random.bounded(8));
                }
            };
            const auto carrier = [&] {
                sweep.setLevel(60, 25);
                sweep.setLevel(61, 24);
            };
            const auto hops = [&] {
                for (int n = random.bounded(1, 4); n > 0; --n) {
                    int k = random.bounded(1, 81);
                    while (k >= 58 && k <= 63) // clear of the carrier and its neighbours
                        k = random.bounded(1, 81);
                    sweep.setLevel(k, 20);
                }
            };
            switch (kind) {
            case Hopper:
                hops();
                break;
            case Carrier:
                carrier();
                break;
            case Network:
                network(27, 47);
                break;
            case CarrierAndHopper:
                carrier();
                hops();
                break;
            case NetworkAndHopper:
                network(27, 47);
                hops();
                break;
            case TwoNetworks:
                network(2, 22);
                network(52, 72);
                break;
            case NetworkAndCarrier:
                network(27, 47);
                carrier();
                break;
            case Flood: // every channel at any level, far faster than the line brings
                sweep.timeMs = i;
                for (int k = 1; k <= 80; ++k)
                    sweep.setLevel(k, random.bounded(32));
                break;
            }
            sweeps.append(sweep);
        }
        return sweeps;
    }

    // A hopper on channels 10 to 39, one hop a sweep never twice in a row on one channel, and
    // channels first to last at level 25 for `sweeps` sweeps from sweep 20 on.
    static QList<Sweep> hopperAnd(int first, int last, int sweeps)
    {
        QList<Sweep> all;
        for (int i = 0; i < 60; ++i) {
            Sweep sweep = sweepOf(QStringLiteral("%1=20").arg(10 + i * 7 % 30), i * kSweepMs);
            for (int k = first; i >= 20 && i < 20 + sweeps && k <= last; ++k)
                sweep.setLevel(k, 25);
            all.append(sweep);
        }
        return all;
    }

    static QList<Episode> episodesOf(const QList<Sweep>& sweeps, int threshold = 17)
    {
        EpisodeDetector detector(threshold);
        for (qsizetype i = 0; i < sweeps.size(); ++i)
            detector.add(sweeps[i], i);
        return detector.episodes();
    }

private slots:
    void sourcesReadAsOneEpisodeEach_data()
    {
        QTest::addColumn<Scene>("kind");
        QTest::addColumn<QList<QPoint>>("steady"); // first and last channel of each
        QTest::addColumn<bool>("hopping");
        QTest::newRow("a hopper") << Hopper << QList<QPoint>{} << true;
        QTest::newRow("a narrow carrier") << Carrier << QList<QPoint>{{60, 61}} << false;
        QTest::newRow("a network in bursts") << Network << QList<QPoint>{{27, 47}} << false;
        QTest::newRow("a carrier and a hopper")
            << CarrierAndHopper << QList<QPoint>{{60, 61}} << true;
        QTest::newRow("a network and a hopper")
            << NetworkAndHopper << QList<QPoint>{{27, 47}} << true;
        QTest::newRow("two networks") << TwoNetworks << QList<QPoint>{{2, 22}, {52, 72}} << false;
        QTest::newRow("a network and a carrier")
            << NetworkAndCarrier << QList<QPoint>{{27, 47}, {60, 61}} << false;
        // Hops and wide spots everywhere at once: one event over the band, not a fixed and a
        // hopping one over the same channels and time.
        QTest::newRow("a flood") << Flood << QList<QPoint>{{1, 80}} << false;
    }

    void sourcesReadAsOneEpisodeEach()
    {
        QFETCH(Scene, kind);
        QFETCH(QList<QPoint>, steady);
        QFETCH(bool, hopping);
        const QList<Sweep> sweeps = scene(kind);
        QList<Episode> episodes = episodesOf(sweeps);
        QCOMPARE(episodes.size(), steady.size() + (hopping ? 1 : 0));
        for (const QPoint& channels : steady) {
            // Its channels, and maybe a few more where hops landed right beside a burst.
            const auto found =
                std::find_if(episodes.begin(), episodes.end(), [&](const Episode& e) {
                    return e.firstChannel <= channels.x() &&
                           e.firstChannel >= channels.x() - kWidestHop &&
                           e.lastChannel >= channels.y() &&
                           e.lastChannel <= channels.y() + kWidestHop;
                });
            QVERIFY2(
                found != episodes.end(),
                qPrintable(
                    QStringLiteral("no episode on %1-%2").arg(channels.x()).arg(channels.y())));
            QCOMPARE(found->startSerial, 0);
            QCOMPARE(found->endSerial, kSceneSweeps - 1);
            QCOMPARE(found->durationMs(), sweeps.back().timeMs - sweeps.front().timeMs);
            QVERIFY(found->ongoing);
            episodes.erase(found);
        }
        if (hopping) {
            // A hopper reaches the whole band within a few seconds.
            QVERIFY(episodes.front().firstChannel <= 5);
            QVERIFY(episodes.front().lastChannel >= 75);
            QCOMPARE(episodes.front().endSerial, kSceneSweeps - 1);
        }
    }

    void theRuleHoldsAtItsEdges_data()
    {
        QTest::addColumn<QList<Sweep>>("sweeps");
        QTest::addColumn<QList<QPoint>>("channels"); // first and last of each, by start
        QTest::addColumn<QList<qint64>>("starts");
        QTest::newRow("a spot of 5 channels during a hopper is a hop")
            << hopperAnd(50, 50 + kWidestHop - 1, 1) << QList<QPoint>{{10, 54}} << QList<qint64>{0};
        QTest::newRow("a spot of 6 channels is a source of its own")
            << hopperAnd(50, 50 + kWidestHop, 1) << QList<QPoint>{{10, 39}, {50, 55}}
            << QList<qint64>{0, 20};
        QTest::newRow("a carrier of 8 sweeps during a hopper is a source of its own")
            << hopperAnd(60, 60, kSteadySweeps) << QList<QPoint>{{10, 60}, {60, 60}}
            << QList<qint64>{0, 20};
        QTest::newRow("a carrier of 7 sweeps is taken for hops")
            << hopperAnd(60, 60, kSteadySweeps - 1) << QList<QPoint>{{10, 60}} << QList<qint64>{0};
    }

    void theRuleHoldsAtItsEdges()
    {
        QFETCH(QList<Sweep>, sweeps);
        QFETCH(QList<QPoint>, channels);
        QFETCH(QList<qint64>, starts);
        const QList<Episode> episodes = episodesOf(sweeps);
        QList<QPoint> foundChannels;
        QList<qint64> foundStarts;
        for (const Episode& episode : episodes) {
            foundChannels.append({episode.firstChannel, episode.lastChannel});
            foundStarts.append(episode.startSerial);
        }
        QCOMPARE(foundChannels, channels);
        QCOMPARE(foundStarts, starts);
    }

    void anEpisodeLeavesWithItsLastSweep_data()
    {
        QTest::addColumn<qint64>("sweepMs");
        QTest::newRow("at the line's rate") << kSweepMs;
        QTest::newRow("1 ms apart: still open when its last sweep leaves") << qint64(1);
    }

    void anEpisodeLeavesWithItsLastSweep()
    {
        QFETCH(qint64, sweepMs);
        // A history of 100 sweeps; channel 40 up in sweeps 0 to 9.
        AnalysisModel model(100);
        const auto add = [&](int i) {
            model.addSweep(sweepOf(i < 10 ? QStringLiteral("40=25") : QString(), i * sweepMs));
        };
        for (int i = 0; i <= 108; ++i)
            add(i);
        QCOMPARE(model.history().firstSerial(), 9); // its last sweep is the oldest kept
        QCOMPARE(model.episodes().size(), 1);
        QCOMPARE(model.episodes().front().endSerial, 9);
        add(109);
        QCOMPARE(model.episodes().size(), 0);
    }

    void aGapLongerThanTheToleranceEndsAnEpisode_data()
    {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<int>("count");
        QTest::newRow("1.5 s") << qint64(1500) << 1;
        QTest::newRow("exactly the tolerance") << kEpisodeGapMs << 1;
        QTest::newRow("one sweep more") << kEpisodeGapMs + kSweepMs << 2;
        QTest::newRow("10 s") << qint64(10000) << 2;
    }

    void aGapLongerThanTheToleranceEndsAnEpisode()
    {
        QFETCH(qint64, gapMs);
        QFETCH(int, count);
        // On for a second, nothing at or above the threshold for the gap, on for a second.
        QList<Sweep> sweeps;
        qint64 timeMs = 0;
        for (; timeMs <= 1000; timeMs += kSweepMs)
            sweeps.append(sweepOf("30=22 31=22 32=22", timeMs));
        const qint64 lastOn = timeMs - kSweepMs;
        for (; timeMs < lastOn + gapMs; timeMs += kSweepMs)
            sweeps.append(sweepOf({}, timeMs));
        const qint64 backOn = lastOn + gapMs;
        for (timeMs = backOn; timeMs <= backOn + 1000; timeMs += kSweepMs)
            sweeps.append(sweepOf("30=22 31=22 32=22", timeMs));
        const QList<Episode> episodes = episodesOf(sweeps);
        QCOMPARE(episodes.size(), count);
        QCOMPARE(episodes.front().startMs, 0);
        QCOMPARE(episodes.back().endMs, timeMs - kSweepMs);
        if (count == 2) {
            QCOMPARE(episodes.front().endMs, lastOn);
            QVERIFY(!episodes.front().ongoing);
            QCOMPARE(episodes.back().startMs, backOn);
        }
    }

    void anEpisodeKnowsItsPeakAndWhereItWas()
    {
        const QList<Sweep> sweeps{sweepOf("40=17", 0), sweepOf("40=18 41=29", 66),
                                  sweepOf("39=29", 132), sweepOf("40=16", 198)};
        const QList<Episode> episodes = episodesOf(sweeps);
        QCOMPARE(episodes.size(), 1);
        const Episode& episode = episodes.front();
        QCOMPARE(episode.firstChannel, 39);
        QCOMPARE(episode.lastChannel, 41);
        QCOMPARE(episode.peakLevel, 29);
        QCOMPARE(episode.peakSerial, 1); // the first sweep that reached it
        QCOMPARE(episode.peakMs, 66);
        QCOMPARE(episode.endSerial, 2); // level 16 is below the threshold
        QCOMPARE(episode.peakDbm(), levelDbm(29));
    }

    void theModelRebuildsEpisodesWhenTheThresholdMoves()
    {
        const QList<Sweep> sweeps = scene(NetworkAndCarrier);
        AnalysisModel model;
        for (const Sweep& sweep : sweeps)
            model.addSweep(sweep);
        QCOMPARE(model.episodes().size(), 2);
        // The network's bursts reach 20 to 27, the carrier 25: at 26 only bursts remain.
        model.setThreshold(26);
        const QList<Episode> rebuilt = model.episodes();
        const QList<Episode> fresh = episodesOf(sweeps, 26);
        QCOMPARE(rebuilt.size(), fresh.size());
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            QCOMPARE(rebuilt[i].startSerial, fresh[i].startSerial);
            QCOMPARE(rebuilt[i].endSerial, fresh[i].endSerial);
            QCOMPARE(rebuilt[i].firstChannel, fresh[i].firstChannel);
            QCOMPARE(rebuilt[i].lastChannel, fresh[i].lastChannel);
        }
        QVERIFY(std::none_of(rebuilt.begin(), rebuilt.end(),
                             [](const Episode& e) { return e.firstChannel == 60; }));
        // Later sweeps go on at the new threshold.
        model.addSweep(sweepOf("70=26", sweeps.back().timeMs + 60000));
        QCOMPARE(model.episodes().back().firstChannel, 70);
    }

    void episodesFollowTheHistoryAndTheSpan()
    {
        AnalysisModel model(100);
        for (int i = 0; i < 250; ++i) {
            // A carrier on for a second every 5 s.
            model.addSweep(sweepOf(i % 75 < 15 ? "60=25" : "", i * kSweepMs));
        }
        // The history holds sweeps 150 to 249: the episodes that began at 0 and 75 are
        // gone, the one from 150 stays, with its sweep found by serial.
        const QList<Episode> episodes = model.episodes();
        QCOMPARE(episodes.size(), 2);
        QCOMPARE(episodes.front().startSerial, 150);
        QCOMPARE(model.history().indexOfSerial(episodes.front().startSerial), 0);
        QCOMPARE(episodes.back().startSerial, 225);
        QCOMPARE(model.episodesInSpan().size(), 2);
        model.addSweep(sweepOf({}, 250 * kSweepMs + 59000));
        QCOMPARE(model.episodesInSpan().size(), 1); // the one from 150 left the minute
    }
};

QTEST_GUILESS_MAIN(TestEpisodes)
#include "tst_episodes.moc"
