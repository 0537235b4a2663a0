/*
 * Checks how measured occupancy, heard sources and known networks become points per Wi-Fi channel,
 * and how those points become an advised channel and its wording. The scoring rows start from a
 * band with nothing in it and add one influence at a time, so an expected total can be traced to
 * its cause. The advice tests skip the measuring and hand made-up points straight to an advisor,
 * which remembers its last choice between updates; each row therefore gets a new one. Qt Test runs
 * a slot once for each row laid out by the slot of the same name ending in _data.
 */
#include "ChannelAdvisor.h"
#include "ChannelScores.h"
#include "SweepFixtures.h"

#include <QtTest>

// Test columns look their types up in Qt's meta-type system; this macro has to stand at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(ChannelPlan)
Q_DECLARE_METATYPE(std::optional<ChannelPlan>)

namespace {

inline constexpr int kThreshold = 17;

// Every channel is measured and at 0 %, which is not the same as unmeasured: a channel without a
// value would leave the score list empty. With 1000 sweeps, 10 active sweeps of a source make 1 %.
ChannelMeasures quietBand()
{
    ChannelMeasures measures;
    measures.occupancyPercent.fill(0.0);
    measures.sweeps = 1000;
    measures.threshold = kThreshold;
    return measures;
}

Source source(SourceKind kind, int first, int last, qint64 activeSweeps, int peakLevel)
{
    Source source;
    source.kind = kind;
    source.firstChannel = first;
    source.lastChannel = last;
    source.activeSweeps = activeSweeps;
    source.peakLevel = peakLevel;
    return source;
}

ChannelScore scoreOf(int channel, double points)
{
    ChannelScore score;
    score.channel = channel;
    score.occupancyPercent = points;
    return score;
}

// Puts the whole score into occupancy, leaving source and network points unset, so the total is
// the number given. There must be at least as many points as channels, since the channels drive
// the loop.
QList<ChannelScore> scores(const QList<double>& points, const QList<int>& channels = {1, 6, 11})
{
    QList<ChannelScore> all;
    for (qsizetype i = 0; i < channels.size(); ++i)
        all.append(scoreOf(channels[i], points[i]));
    return all;
}

} // namespace

// Advising a channel for a Wi-Fi network: the scores of the plan's channels and an advice that
// moves only for a clearly quieter channel.
class TestChannelAdvice : public QObject {
    Q_OBJECT

private slots:
    void channelsAreScored_data()
    {
        QTest::addColumn<ChannelPlan>("plan");
        QTest::addColumn<ChannelMeasures>("measures");
        QTest::addColumn<QList<double>>("totals"); // by channel of the plan
        QTest::addColumn<QStringList>("namedOnFirst");

        ChannelMeasures occupied = quietBand();
        occupied.occupancyPercent[0] = 12.5; // Wi-Fi 1
        occupied.occupancyPercent[5] = 40.0; // Wi-Fi 6
        occupied.occupancyPercent[10] = 3.0; // Wi-Fi 11
        QTest::newRow("occupancy alone") << ChannelPlan::ThreeChannels << occupied
                                         << QList<double>{12.5, 40, 3} << QStringList{};

        // The first sender lies wholly in 2 to 22 and is on for 500 of 1000 sweeps: 50 points. The
        // second has 4 of its 8 channels (69 to 72) in channel 11's block, 52 to 72, and is always
        // on: 50, doubled to 100 for its strength.
        ChannelMeasures carrier = quietBand();
        // A sender heard in half the sweeps, all its channels in channel 1's block, weak, and a
        // strong one always on over half channel 11's.
        carrier.sources = {source(SourceKind::Carrier, 5, 10, 500, kThreshold + 2),
                           source(SourceKind::Carrier, 69, 76, 1000, kThreshold + 6)};
        QTest::newRow("senders, a strong one counting double")
            << ChannelPlan::ThreeChannels << carrier << QList<double>{50, 0, 100}
            << QStringList{QStringLiteral("Émetteur continu")};

        // 54000 active sweeps against 1000 measured would be 5400 % without the cap; the row
        // expects 100.
        ChannelMeasures older = quietBand();
        // Heard for an hour, scored over the last minute's 1000 sweeps.
        older.sources = {source(SourceKind::Carrier, 5, 10, 54000, kThreshold)};
        QTest::newRow("a source heard before the measured sweeps counts at most all of them")
            << ChannelPlan::ThreeChannels << older << QList<double>{100, 0, 0}
            << QStringList{QStringLiteral("Émetteur continu")};

        // The network covers exactly channel 6's block, 27 to 47, and both are strong, so any
        // counting of these kinds would show in the totals.
        ChannelMeasures hops = quietBand();
        hops.sources = {source(SourceKind::Hopper, 2, 80, 1000, 30),
                        source(SourceKind::Wifi, 27, 47, 1000, 30)};
        QTest::newRow("a hopper and a network among the sources count for none")
            << ChannelPlan::ThreeChannels << hops << QList<double>{0, 0, 0} << QStringList{};

        // Active in 300 of 1000 sweeps is 30 %, split evenly over the three advertising channels:
        // 10 points each. Channel 9's block, 42 to 62, holds none of them.
        ChannelMeasures advertising = quietBand();
        advertising.sources = {source(SourceKind::Ble, 2, 80, 300, kThreshold)};
        QTest::newRow("BLE: 2402, 2426 and 2480 MHz in the blocks of 1, 5 and 13")
            << ChannelPlan::FourChannels << advertising << QList<double>{10, 10, 0, 10}
            << QStringList{QStringLiteral("Bluetooth LE")};

        // The totals fit half the signal times the overlap of 20 MHz channels. The network at 2422
        // is 10 MHz from channel 1: 40 / 2 × 0.5 = 10. Channel 6 gets 80 / 2 = 40 from the one on
        // it and 40 / 2 × 0.25 = 5 from the other, 15 MHz away.
        ChannelMeasures networks = quietBand();
        networks.networks = {{QStringLiteral("Maison"), {}, 2437, 6, 80},
                             {QStringLiteral("Voisin"), {}, 2422, 3, 40}};
        QTest::newRow("networks by their overlap")
            << ChannelPlan::ThreeChannels << networks << QList<double>{10, 45, 0} << QStringList{};

        // Channel 5 of the 6 GHz band shares its number with a channel of this plan, so matching
        // by number instead of frequency would give it points.
        ChannelMeasures farther = quietBand();
        farther.networks = {{QStringLiteral("Bureau 6 GHz"), {}, 5975, 5, 90},
                            {QStringLiteral("Bureau 5 GHz"), {}, 5180, 36, 90}};
        QTest::newRow("5 and 6 GHz networks count for none, whatever their channel's number")
            << ChannelPlan::FourChannels << farther << QList<double>{0, 0, 0, 0} << QStringList{};
    }

    void channelsAreScored()
    {
        QFETCH(ChannelPlan, plan);
        QFETCH(ChannelMeasures, measures);
        QFETCH(QList<double>, totals);
        QFETCH(QStringList, namedOnFirst);
        const QList<ChannelScore> scores = scoreChannels(plan, measures);
        // Comes before the loop and front(): a failed comparison leaves the slot, so an empty or
        // short list is never indexed.
        QCOMPARE(scores.size(), totals.size());
        for (qsizetype i = 0; i < scores.size(); ++i) {
            QCOMPARE(scores[i].channel, planChannels(plan)[i]);
            QCOMPARE(scores[i].total(), totals[i]);
        }
        QCOMPARE(scores.front().sources, namedOnFirst);
    }

    void plansByTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<ChannelPlan>>("plan");
        QTest::newRow("1-6-11") << "1-6-11" << std::optional(ChannelPlan::ThreeChannels);
        QTest::newRow("1-5-9-13") << "1-5-9-13" << std::optional(ChannelPlan::FourChannels);
        QTest::newRow("another plan") << "1-6-12" << std::optional<ChannelPlan>();
        QTest::newRow("blanks") << " 1-6-11" << std::optional<ChannelPlan>();
        QTest::newRow("nothing") << "" << std::optional<ChannelPlan>();
    }

    // Names match exactly, blanks included, and a recognised plan must give back the very name it
    // was read from.
    void plansByTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<ChannelPlan>, plan);
        QCOMPARE(channelPlanFromName(name), plan);
        if (plan)
            QCOMPARE(channelPlanName(*plan), name);
    }

    void noScoreWithoutOccupancy()
    {
        ChannelMeasures measures = quietBand();
        // Index 5 is Wi-Fi 6. One unmeasured channel empties the whole list, as the others could
        // not be ranked fairly against it, and an empty list gives a new advisor nothing to
        // advise.
        measures.occupancyPercent[5].reset();
        QVERIFY(scoreChannels(ChannelPlan::ThreeChannels, measures).isEmpty());
        ChannelAdvisor advisor;
        QVERIFY(!advisor.update({}));
    }

    void theAdviceMovesOnlyForAClearlyQuieterChannel_data()
    {
        QTest::addColumn<QList<QList<double>>>("refreshes"); // scores of 1, 6 and 11 each time
        QTest::addColumn<QList<int>>("advised");
        QTest::newRow("ties at 0 % keep the first, the lowest")
            << QList<QList<double>>{{0, 0, 0}, {0, 0, 0}, {0.1, 0, 0}, {0, 0, 0.1}}
            << QList<int>{1, 1, 1, 1};
        // The margin is 10 points and must be exceeded: from 20, a rival at 10 leaves the advice
        // on channel 1, while 9.9 moves it.
        QTest::newRow("a margin's worth quieter is not enough")
            << QList<QList<double>>{{20, 30, 40}, {20, 10, 40}} << QList<int>{1, 1};
        QTest::newRow("a little more is")
            << QList<QList<double>>{{20, 30, 40}, {20, 9.9, 40}} << QList<int>{1, 6};
        QTest::newRow("noise around a tie never flips it")
            << QList<QList<double>>{{5, 8, 50}, {9, 4, 50}, {3, 9, 50}, {12, 3, 50}}
            << QList<int>{1, 1, 1, 1};
        // At 60 against 5 the advice leaves channel 1 for 6; then 11 is quieter by only 3, so it
        // stays on 6.
        QTest::newRow("the advised one gets busy")
            << QList<QList<double>>{{0, 5, 5}, {60, 5, 7}, {60, 8, 5}} << QList<int>{1, 6, 6};
    }

    void theAdviceMovesOnlyForAClearlyQuieterChannel()
    {
        QFETCH(QList<QList<double>>, refreshes);
        QFETCH(QList<int>, advised);
        // One advisor sees all refreshes of a row in order, because each answer depends on the
        // channel advised before.
        ChannelAdvisor advisor;
        for (qsizetype i = 0; i < refreshes.size(); ++i) {
            const auto advice = advisor.update(scores(refreshes[i]));
            QVERIFY(advice);
            QCOMPARE(advice->channel, advised[i]);
        }
    }

    void tiesAreSaidPlainly_data()
    {
        QTest::addColumn<QList<double>>("points");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("alsoQuiet");
        QTest::newRow("three tied")
            << QList<double>{0, 0, 0} << QList<int>{1, 6, 11} << "Conseil : canal 1"
            << "6 et 11 sont aussi calmes";
        // Channel 11 is 9 points above the advised one, inside the margin of 10, while channel 1
        // is 28 above. A single name takes the singular verb.
        QTest::newRow("one other within the margin")
            << QList<double>{30, 2, 11} << QList<int>{1, 6, 11} << "Conseil : canal 6"
            << "11 est aussi calme";
        QTest::newRow("none other")
            << QList<double>{30, 2, 40} << QList<int>{1, 6, 11} << "Conseil : canal 6"
            << "";
        QTest::newRow("four channels, three others")
            << QList<double>{4, 0, 1, 9} << QList<int>{1, 5, 9, 13} << "Conseil : canal 5"
            << "1, 9 et 13 sont aussi calmes";
    }

    void tiesAreSaidPlainly()
    {
        QFETCH(QList<double>, points);
        QFETCH(QList<int>, channels);
        QFETCH(QString, advice);
        QFETCH(QString, alsoQuiet);
        ChannelAdvisor advisor;
        const auto advised = advisor.update(scores(points, channels));
        QVERIFY(advised);
        QCOMPARE(adviceText(*advised), advice);
        QCOMPARE(alsoQuietText(*advised), alsoQuiet);
    }

    // The total is 12.5 + 20 + 10 = 42.5, shown rounded as 43. The locale changes the decimal sign
    // only, the words stay French, and parts with nothing to name are left out.
    void aScoreSaysWhatItCounted()
    {
        ChannelScore score = scoreOf(6, 12.5);
        score.sourcePoints = 20;
        score.sources = {QStringLiteral("Four à micro-ondes")};
        score.networkPoints = 10;
        score.networks = {QStringLiteral("Maison"), QStringLiteral("Voisin")};
        QCOMPARE(scoreText(score, QLocale(QLocale::French)),
                 QStringLiteral("canal 6 : occupation 12,5 %, sources : Four à micro-ondes, "
                                "réseaux : « Maison », « Voisin » (43 points)"));
        QCOMPARE(scoreText(scoreOf(1, 0), QLocale(QLocale::English)),
                 QStringLiteral("canal 1 : occupation 0.0 % (0 points)"));
    }

    // A sweep occupies a block as soon as one of its channels reaches the threshold: channel 37
    // alone, in one sweep of two, gives 50 %. Statistics without sweeps give no value rather than
    // 0.
    void occupancyComesFromTheStatistics()
    {
        LevelStatistics statistics;
        statistics.add(sweepOf("37=20"));
        statistics.add(sweepOf({}));
        const auto occupancy = wifiOccupancy(statistics, kThreshold);
        QCOMPARE(occupancy[0], 0.0);  // Wi-Fi 1: 2 to 22
        QCOMPARE(occupancy[5], 50.0); // Wi-Fi 6: 27 to 47
        QVERIFY(!wifiOccupancy(LevelStatistics(), kThreshold)[0]);

        const QList<Source> sources{source(SourceKind::Zigbee, 24, 26, 1, kThreshold)};
        const QList<WifiNetwork> networks{{QStringLiteral("Maison"), {}, 2437, 6, 80}};
        const ChannelMeasures measures = channelMeasures(statistics, kThreshold, sources, networks);
        QCOMPARE(measures.occupancyPercent, occupancy);
        QCOMPARE(measures.sweeps, 2);
        QCOMPARE(measures.threshold, kThreshold);
        QCOMPARE(measures.sources.size(), 1);
        QCOMPARE(measures.networks.size(), 1);
    }
};

// Runs without a GUI application, so no display is needed. The moc file follows because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestChannelAdvice)
#include "tst_channel_advice.moc"
