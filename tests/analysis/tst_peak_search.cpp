/*
 * Checks which channel highestPeak() picks from a trace, given the channels that already carry
 * markers. Each table row writes a trace as text, which traceOf() turns into levels, and names the
 * expected channel, or 0 when no peak is left. Together the rows fix the rules: the highest peak
 * wins, the lowest channel breaks a tie, and a peak within 2 channels of a marker counts as
 * already marked.
 */
#include "PeakSearch.h"
#include "SweepFixtures.h"

#include <QtTest>

namespace {

// A trace written as sweepOf() writes a sweep: "27=22 29=21" over a floor.
ChannelTrace traceOf(const QString& levels, int floor)
{
    // The argument is a Sweep, so this calls the overload for sweeps and not itself.
    return traceOf(sweepOf(levels, 0, floor));
}

} // namespace

// Where "Pic" puts markers: the highest peak, then the next highest clear of the markers.
class tst_peak_search : public QObject {
    Q_OBJECT
private slots:
    void peaks_data()
    {
        QTest::addColumn<QString>("levels");
        QTest::addColumn<int>("floor"); // kNoFloor: only the listed channels have a value
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("peak"); // 0: none

        const QList<int> none;
        // With no markers the plain maximum is wanted. The tie below lists channel 60 before 10,
        // so the order of the text cannot decide it.
        QTest::newRow("the highest channel") << "27=22 29=21 60=18" << 5 << none << 27;
        QTest::newRow("equal highest: the lowest channel")
            << "60=20 10=20 40=19" << 5 << none << 10;
        QTest::newRow("a flat top: its lowest channel") << "30=20 31=20 32=20" << 5 << none << 30;
        QTest::newRow("at channel 1") << "1=25 2=20 40=24" << 5 << none << 1;
        QTest::newRow("at channel 80") << "80=25 79=20 40=24" << 5 << none << 80;
        QTest::newRow("an empty trace") << "" << kNoFloor << none << 0;
        QTest::newRow("a flat trace: channel 1") << "" << 5 << none << 1;

        QTest::newRow("next: 2 channels away is the same signal")
            << "27=22 29=21 40=18" << 5 << QList<int>{27} << 40;
        QTest::newRow("next: 3 channels away is another")
            << "27=22 30=21 40=18" << 5 << QList<int>{27} << 30;
        QTest::newRow("next: away from every marker")
            << "10=25 20=24 30=23 40=22" << 5 << QList<int>{10, 32} << 20;
        QTest::newRow("next: equal peaks, the lowest channel")
            << "27=22 60=18 10=18" << 5 << QList<int>{27} << 10;
        // An end channel has a neighbour on one side only and is still a peak when it stands above
        // that one.
        QTest::newRow("next: at channel 1, 3 channels from a marker")
            << "1=20 2=10 4=25" << 5 << QList<int>{4} << 1;
        QTest::newRow("next: at channel 80, 3 channels from a marker")
            << "80=20 79=10 77=25" << 5 << QList<int>{77} << 80;
        // Channel 79 is too near the marker, and 80 is lower than 79, so it is a slope and not a
        // peak of its own.
        QTest::newRow("next: not at channel 79, 2 channels from a marker")
            << "79=20 80=10 77=25" << 5 << QList<int>{77} << 0;
        // Channel 15 is 2 away from the marker at 17, which rules out the whole top from 10 to 15,
        // although channel 10 is 7 away.
        QTest::newRow("next: a flat top near a marker is taken whole")
            << "10=20 11=20 12=20 13=20 14=20 15=20 40=12" << 5 << QList<int>{17} << 40;
        // A flat trace is one top 80 channels wide, so a marker anywhere on it leaves nothing to
        // find.
        QTest::newRow("next: a flat trace has no other peak") << "" << 5 << QList<int>{1} << 0;
        QTest::newRow("next: nor when marked in the middle") << "" << 5 << QList<int>{40} << 0;
        QTest::newRow("next: a single mountain has one peak")
            << "20=10 21=15 22=20 23=25 24=20 25=15" << 5 << QList<int>{23} << 0;
        // Channels 21 and 22 are level with each other but rise to 23, and a flat stretch with a
        // higher neighbour is no top.
        QTest::newRow("next: a shoulder is no peak")
            << "20=10 21=15 22=15 23=25 24=20" << 5 << QList<int>{23} << 0;
        // Channel 12 has no value, so 13 does not belong to the top at 10 and 11, and it is 3 away
        // from the marker.
        QTest::newRow("channels without a value part two peaks")
            << "10=20 11=20 13=20" << kNoFloor << QList<int>{10} << 13;
    }

    void peaks()
    {
        QFETCH(QString, levels);
        QFETCH(int, floor);
        QFETCH(QList<int>, taken);
        QFETCH(int, peak);
        const std::optional<int> found =
            highestPeak(traceOf(levels, floor), std::vector<int>(taken.begin(), taken.end()));
        QCOMPARE(found.value_or(0), peak);
    }

    // A mean is fractional: peaks are compared as they are, not as whole levels.
    void fractionalLevels()
    {
        ChannelTrace mean{};
        for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
            mean[std::size_t(channel - 1)] = 5.0;
        // Cut to whole levels, 12.25 and 12.5 would tie at 12 and channel 20 would win as the
        // lowest.
        mean[19] = 12.25; // channel 20
        mean[49] = 12.5;  // channel 50
        mean[50] = 12.5;  // channel 51
        QCOMPARE(highestPeak(mean), 50);
        // Channel 51 is as high as 50 but part of the same flat top, so the search moves on to
        // channel 20.
        QCOMPARE(highestPeak(mean, {50}), 20);
    }
};

QTEST_GUILESS_MAIN(tst_peak_search)
#include "tst_peak_search.moc"
