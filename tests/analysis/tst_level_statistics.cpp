/*
 * Checks the figures kept per channel and per band, and the semicolon-separated tables written
 * from them. Short texts such as "10=17" become sweeps through sweepOf; most checks add them to a
 * fresh LevelStatistics, while those on holds go through AnalysisModel, where sweep times and the
 * chosen span decide what is counted. Qt Test runs the private slots, once per row where a slot of
 * the same name with _data supplies rows. The tests share no data of their own, but the default
 * locale is process-wide and the table test changes it.
 */
#include "AnalysisModel.h"
#include "DbmText.h"
#include "LevelStatistics.h"
#include "StatisticsCsv.h"
#include "SweepFixtures.h"

#include <QtTest>

#include <cmath>

// Holds, band occupancy and the statistics tables, all counted from level histograms.
class TestLevelStatistics : public QObject {
    Q_OBJECT

private:
    // The floor is the level of the channels a text does not name; with kNoFloor they stay
    // unreached. An empty text is therefore still a sweep, at the floor everywhere, while an empty
    // list gives statistics without any sweep.
    static LevelStatistics statisticsOf(const QStringList& sweeps, int floor = 5)
    {
        LevelStatistics statistics;
        for (const QString& sweep : sweeps)
            statistics.add(sweepOf(sweep, 0, floor));
        return statistics;
    }

    // The key must be one of those in allBands(): for any other the search stops at bands.end()
    // and the result is the number of bands, which is not a valid index.
    static std::size_t bandIndex(const QString& key)
    {
        const auto& bands = allBands();
        const auto band = std::find_if(bands.begin(), bands.end(),
                                       [&key](const Band& b) { return b.key() == key; });
        return std::size_t(band - bands.begin());
    }

    // Works out expected means separately from the statistics: each level to mW, a plain average,
    // then back to dBm. {31, 1} gives (1e-3 + 6.8e-13) / 2 mW, or -33.0103 dBm. The list must not
    // be empty, as that would divide 0 by 0.
    static double powerMeanDbm(const QList<int>& levels)
    {
        double milliwatts = 0;
        for (int level : levels)
            milliwatts += std::pow(10.0, levelDbm(level) / 10.0);
        return 10.0 * std::log10(milliwatts / levels.size());
    }

private slots:
    void holdsKeepExtremesAndThePowerMean_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<double>("meanDbm");
        // 31 is -30 dBm, 1 is -121.68 dBm: the mean in mW is half of 31's, 3 dB below it,
        // far above level 16 (-75.84 dBm), the mean of the levels.
        QTest::newRow("31 and 1 averaged in mW") << QList<int>{31, 1} << 1 << 31 << -33.0103;
        QTest::newRow("one sweep") << QList<int>{17} << 17 << 17 << levelDbm(17);
        // Level 99 is 177.81 dBm and outweighs the other two, so the mean is a third of it, about
        // 173.04 dBm.
        QTest::newRow("the ends of a field")
            << QList<int>{-9, 99, 5} << -9 << 99 << powerMeanDbm({-9, 99, 5});
    }

    void holdsKeepExtremesAndThePowerMean()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(double, meanDbm);
        AnalysisModel model;
        // Sweeps are 66 ms apart, so the longest row, three levels, covers only 132 ms and stays
        // well within a span of minutes.
        for (int i = 0; i < levels.size(); ++i)
            model.addSweep(sweepOf(QStringLiteral("10=%1").arg(levels[i]), i * 66));
        const ChannelSummary hold = model.holds().channel(10, kStartThreshold);
        QCOMPARE(hold.sweeps, qint64(levels.size()));
        QCOMPARE(hold.lowestLevel, lowest);
        QCOMPARE(hold.highestLevel, highest);
        QVERIFY(hold.meanDbm);
        // The first row's mean is written to four decimals, hence a tolerance this wide.
        QVERIFY2(std::abs(*hold.meanDbm - meanDbm) < 1e-3,
                 qPrintable(QString::number(*hold.meanDbm)));
    }

    void holdsCoverTheSpanUntilReset()
    {
        AnalysisModel model;
        model.setSpan(SpanChoice::TenMinutes);
        model.addSweep(sweepOf("10=31", 0));
        // Two minutes later the first sweep is still in the 10 min span, and in the holds...
        model.addSweep(sweepOf("10=3", 120000));
        QCOMPARE(model.holds().channel(10, 17).highestLevel, 31);
        // ...but has left the 1 min span: the picture and the numbers cover the same minute.
        model.setSpan(SpanChoice::OneMinute);
        // No sweep is added after the change of span, so both figures must follow from setSpan
        // alone.
        QCOMPARE(model.spanStatistics().channel(10, 17).highestLevel, 3);
        QCOMPARE(model.holds().channel(10, 17).highestLevel, 3);

        model.resetHolds();
        const ChannelSummary cleared = model.holds().channel(10, 17);
        QCOMPARE(cleared.sweeps, qint64(0));
        // With nothing counted the levels and the mean are absent rather than 0, since 0 is itself
        // a possible level.
        QVERIFY(!cleared.highestLevel && !cleared.lowestLevel && !cleared.meanDbm);
        model.addSweep(sweepOf("10=4", 120066));
        QCOMPARE(model.holds().channel(10, 17).highestLevel, 4);
        // The count is what proves the reset: the sweep at 120000 is only 66 ms older and within
        // the minute, so counting the span again would give 2, while the highest level would be 4
        // either way.
        QCOMPARE(model.holds().channel(10, 17).sweeps, qint64(1));
    }

    void occupancyCountsSweepsWithAChannelAtOrAboveTheThreshold_data()
    {
        QTest::addColumn<QStringList>("sweeps");
        QTest::addColumn<QString>("band");
        QTest::addColumn<double>("occupancy");
        // Wi-Fi 1 is channels 2 to 22, Bluetooth 37 channels 1 to 3.
        QTest::newRow("first channel of the band") << QStringList{"2=17"} << "wifi-1" << 100.0;
        QTest::newRow("last channel of the band") << QStringList{"22=30"} << "wifi-1" << 100.0;
        QTest::newRow("just outside the band") << QStringList{"1=30 23=30"} << "wifi-1" << 0.0;
        QTest::newRow("the channel outside is another band's")
            << QStringList{"1=30 23=30"} << "ble-37" << 100.0;
        QTest::newRow("at the threshold counts, one below does not")
            << QStringList{"10=17", "10=16"} << "wifi-1" << 50.0;
        // The three empty texts are sweeps at level 5, which count in the total: one busy sweep
        // out of four is 25 %.
        QTest::newRow("a sweep counts once however many channels")
            << QStringList{"5=20 6=20 7=20", "", "", ""} << "wifi-1" << 25.0;
    }

    void occupancyCountsSweepsWithAChannelAtOrAboveTheThreshold()
    {
        QFETCH(QStringList, sweeps);
        QFETCH(QString, band);
        QFETCH(double, occupancy);
        const BandSummary summary = statisticsOf(sweeps).band(bandIndex(band), 17);
        QCOMPARE(summary.sweeps, qint64(sweeps.size()));
        // A percentage of sweeps, not of channels: one channel at the threshold is enough to make
        // its whole sweep count.
        QCOMPARE(summary.occupancyPercent, occupancy);
    }

    void bandMeanIsAPowerMeanOverItsChannelsAndItsMaximumTheHighestLevel()
    {
        // Zigbee 11 is channels 4 to 6.
        const BandSummary summary =
            statisticsOf({"4=31 5=1 6=1", "4=2 5=2 6=2"}).band(bandIndex("zigbee-11"), 17);
        QCOMPARE(summary.highestLevel, 31);
        // All six levels are pooled before averaging, which gives about -37.78 dBm. Averaging each
        // sweep first and then the two dBm values would give about -76.7.
        QVERIFY(std::abs(*summary.meanDbm - powerMeanDbm({31, 1, 1, 2, 2, 2})) < 1e-9);
    }

    // Levels run from -9 to 99 here, so -50 and 100 lie beyond both ends and must still give a
    // percentage. At 99 the comparison includes the threshold itself, so one sweep of two counts.
    void aThresholdOutsideTheLevelsTakesAllOrNone()
    {
        const LevelStatistics statistics = statisticsOf({"10=-9", "10=99"});
        QCOMPARE(statistics.channel(10, -50).abovePercent, 100.0);
        QCOMPARE(statistics.channel(10, 99).abovePercent, 50.0);
        QCOMPARE(statistics.channel(10, 100).abovePercent, 0.0);
    }

    void quietestWifiChannel_data()
    {
        QTest::addColumn<QStringList>("sweeps");
        QTest::addColumn<int>("floor");
        QTest::addColumn<QString>("quietest");
        // Channels 2, 27, 50 and 58 between them reach every Wi-Fi channel but 13.
        QTest::newRow("lowest occupancy first")
            << QStringList{"2=20 27=20 50=20 58=20"} << 5 << "wifi-13";
        // Channels 2 to 11 raise the mean of Wi-Fi 1 and 2 only.
        QTest::newRow("equal occupancy: lower mean, then lower number")
            << QStringList{"2=10 3=10 4=10 5=10 6=10 7=10 8=10 9=10 10=10 11=10"} << 5 << "wifi-3";
        QTest::newRow("all alike: the lowest number") << QStringList{""} << 5 << "wifi-1";
        // Wi-Fi 1 to 4 end at channel 37 or below and have no reading at all. Wi-Fi 5 covers 22 to
        // 42, so it is the lowest number with something to compare.
        QTest::newRow("channels no sweep reached are left out")
            << QStringList{"40=5 41=5 42=5 60=5"} << kNoFloor << "wifi-5";
        QTest::newRow("no sweep at all") << QStringList{} << 5 << "";
    }

    void quietestWifiChannel()
    {
        QFETCH(QStringList, sweeps);
        QFETCH(int, floor);
        QFETCH(QString, quietest);
        const auto found = statisticsOf(sweeps, floor).quietestWifi(17);
        // The result is an index into allBands(), not a Wi-Fi number.
        QCOMPARE(found ? allBands()[*found].key() : QString(), quietest);
    }

    void tablesAreWrittenWithPointsWhateverTheLocale()
    {
        // French writes decimals with a comma, so a table that used the default locale would fail
        // the comparisons below.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // Channels 1 to 40 only, all at 10 but channel 30 at 20 in the second sweep.
        QString firstHalf;
        for (int k = 1; k <= 40; ++k)
            firstHalf += QStringLiteral("%1=10 ").arg(k);
        // The text ends in a space, so "30=20" can be appended directly; the later entry replaces
        // the earlier 30=10 instead of adding a reading, as the 2 frames of channel 30 show below.
        const LevelStatistics statistics = statisticsOf({firstHalf, firstHalf + "30=20"}, kNoFloor);
        const QByteArrayList bands = bandTableCsv(statistics, 17).split('\n');
        QCOMPARE(bands.value(0), QByteArray("band;channels;occupancy_pct;mean_dbm;max_dbm"));
        QCOMPARE(bands.value(1), QByteArray("wifi-1;2-22;0.0;-94.18;-94.18"));
        // 27 levels of 10 and one of 20 over channels 27 to 40.
        QCOMPARE(bands.value(6), QByteArray("wifi-6;27-47;50.0;-77.99;-63.62"));
        // Channels 62 to 80 were never reached: occupancy is still written as 0.0, but the mean
        // and the maximum are left empty.
        QCOMPARE(bands.value(13), QByteArray("wifi-13;62-80;0.0;;"));
        QCOMPARE(bands.size(), 1 + kBandCount + 1); // the last line ends too

        const QByteArrayList channels = channelTableCsv(statistics, 17).split('\n');
        QCOMPARE(channels.value(0), QByteArray("frequency;frames;min;max;mean_dbm;above_pct"));
        // The header is row 0, so channel k is on row k, at 2.400 GHz plus k MHz.
        QCOMPARE(channels.value(1), QByteArray("2.401;2;10;10;-94.18;0.0"));
        QCOMPARE(channels.value(30), QByteArray("2.430;2;10;20;-66.62;50.0"));
        // A channel without frames leaves its percentage empty too, unlike the occupancy of a
        // band.
        QCOMPARE(channels.value(41), QByteArray("2.441;0;;;;"));
        QCOMPARE(channels.size(), 1 + kLastChannel + 1);
        // The default locale outlives this test, so it is set to C for those that run after it.
        QLocale::setDefault(QLocale::c());
    }

    void bandTableIsSavedOrTheFailureTold()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("bandes.csv");
        const LevelStatistics statistics = statisticsOf({"30=20"});
        QCOMPARE(saveBandTable(path, statistics, 17), std::nullopt);
        // Declared after the temporary folder, the file is closed before the folder is deleted. It
        // is opened without text mode, so its bytes are compared exactly as written.
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bandTableCsv(statistics, 17));

        // The "absent" folder is never created, which makes the save fail on any platform.
        const QString unwritable = folder.filePath("absent/bandes.csv");
        const auto error = saveBandTable(unwritable, statistics, 17);
        QVERIFY(error);
        QVERIFY2(error->contains(QDir::toNativeSeparators(unwritable)), qPrintable(*error));
        QVERIFY(error->contains(QStringLiteral("n'a pas été enregistré")));
    }
};

QTEST_GUILESS_MAIN(TestLevelStatistics)
#include "tst_level_statistics.moc"
