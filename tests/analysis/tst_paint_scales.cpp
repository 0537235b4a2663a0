/*
 * Checks the arithmetic that turns levels, channels and statistics into colours, pixels and trace
 * values by calling the helpers directly, without painting anything. A slot with a _data twin runs
 * once per row of that table and fetches the columns by name; the others build their own input. In
 * the tables channels count from 1 and 0 stands for no channel, while the trace arrays are indexed
 * from 0. The slots share no state, so their order does not matter.
 */
#include "ChannelAxis.h"
#include "DbmText.h"
#include "LevelColours.h"
#include "LevelStatistics.h"
#include "SweepFixtures.h"
#include "TracePlot.h"
#include "TraceSet.h"

#include <QtTest>

#include <cmath>

namespace {

// CIE lightness L* (0 black to 100 white) of an sRGB colour.
double lightness(QRgb colour)
{
    // Undoes the sRGB transfer curve: luminance is a weighted sum of linear light, so the weights
    // below would be wrong on the raw channel values.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
                     0.0722 * linear(qBlue(colour));
    // The cube root alone would give -16 for black; the straight part near zero brings black to 0,
    // and white (y = 1) comes to 100.
    return y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
}

} // namespace

class tst_paint_scales : public QObject {
    Q_OBJECT
private slots:
    void colourMapRisesEvenlyInLightness();
    void colourMapEnds_data();
    void colourMapEnds();
    void channelUnderX_data();
    void channelUnderX();
    void everyPixelBelongsToItsChannelsColumn();
    void heightOfALevel_data();
    void heightOfALevel();
    void levelOfDbmUndoesLevelDbm_data();
    void levelOfDbmUndoesLevelDbm();
    void holdsComeFromStatistics();
};

void tst_paint_scales::colourMapRisesEvenlyInLightness()
{
    // Both start at the far end of their range, so the first step replaces them. A step down in
    // lightness is negative and ends up in smallestStep, where the first check catches it.
    double smallestStep = 100.0;
    double largestStep = 0.0;
    // Stops one short of the top, because each turn also reads the colour of level + 1.
    for (int level = level_colours::kMapBottomLevel; level < level_colours::kMapTopLevel; ++level) {
        const double step =
            lightness(level_colours::ofLevel(level + 1)) - lightness(level_colours::ofLevel(level));
        smallestStep = std::min(smallestStep, step);
        largestStep = std::max(largestStep, step);
    }
    QVERIFY2(smallestStep > 0.0, qPrintable(QString::number(smallestStep)));
    // Perceptually even: no level step looks more than twice as large as another.
    QVERIFY2(largestStep < 2.0 * smallestStep,
             qPrintable(QStringLiteral("%1 to %2").arg(smallestStep).arg(largestStep)));
    // Even steps alone would also pass for a map squeezed into a few greys, so the two ends must
    // lie far apart as well.
    QVERIFY(lightness(level_colours::ofLevel(1)) < 20.0);
    QVERIFY(lightness(level_colours::ofLevel(31)) > 85.0);
}

void tst_paint_scales::colourMapEnds_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("fraction");
    QTest::newRow("1 is the dark end") << 1 << 0.0;
    QTest::newRow("31 is the light end") << 31 << 1.0;
    // Levels 1 to 31 span 30 steps, so level 16 lies at (16 - 1) / 30 = 0.5.
    QTest::newRow("16 is the middle") << 16 << 0.5;
    QTest::newRow("a damaged -9 reads as 1") << -9 << 0.0;
    QTest::newRow("a damaged 99 reads as 31") << 99 << 1.0;
}

void tst_paint_scales::colourMapEnds()
{
    QFETCH(int, level);
    QFETCH(double, fraction);
    QCOMPARE(level_colours::ofLevel(level), level_colours::atFraction(fraction));
}

void tst_paint_scales::channelUnderX_data()
{
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("channel"); // 0: none
    // 1000 pixels over 80 channels make 12.5 each. Channel 2 starts at offset 12, the half
    // dropped, so x = 50 + 12 = 62 is its first pixel and 61 the last of channel 1.
    const QRect wide(50, 0, 1000, 10);
    QTest::newRow("left edge") << wide << 50 << 1;
    QTest::newRow("left of the plot") << wide << 49 << 0;
    QTest::newRow("last pixel of channel 1") << wide << 61 << 1;
    QTest::newRow("first pixel of channel 2") << wide << 62 << 2;
    QTest::newRow("right edge") << wide << 1049 << 80;
    QTest::newRow("right of the plot") << wide << 1050 << 0;
    // Channels 1 and 2 both start at offset 0 here; the pixel goes to the higher one, as the
    // column of channel 1 has no width left.
    const QRect narrow(0, 0, 40, 10); // two channels to a pixel
    QTest::newRow("narrow, left edge") << narrow << 0 << 2;
    QTest::newRow("narrow, right edge") << narrow << 39 << 80;
    QTest::newRow("empty plot") << QRect(0, 0, 0, 10) << 0 << 0;
}

void tst_paint_scales::channelUnderX()
{
    QFETCH(QRect, plot);
    QFETCH(int, x);
    QFETCH(int, channel);
    QCOMPARE(channel_axis::channelAt(plot, x).value_or(0), channel);
}

void tst_paint_scales::everyPixelBelongsToItsChannelsColumn()
{
    // The waterfall paints columns from columnStart(), the traces put their points at
    // pixelOf() and the pointer reads channelAt(): all three must agree, whatever the width.
    for (const int width : {80, 81, 719, 1000, 1333}) {
        // The left edge is not 0, so mixing up x positions with offsets shows: columnStart()
        // counts from the plot's edge, channelAt() and pixelOf() use x.
        const QRect plot(13, 0, width, 1);
        for (int offset = 0; offset < width; ++offset) {
            const int channel = *channel_axis::channelAt(plot, plot.left() + offset);
            QVERIFY(channel_axis::columnStart(width, channel) <= offset);
            QVERIFY(offset < channel_axis::columnStart(width, channel + 1));
        }
        // The start of the channel after the last is the plot's width, so the columns fill the
        // plot with no strip left over.
        QCOMPARE(channel_axis::columnStart(width, kLastChannel + 1), width);
        for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
            QCOMPARE(channel_axis::channelAt(plot, channel_axis::pixelOf(plot, channel)), channel);
    }
}

void tst_paint_scales::heightOfALevel_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("y");
    // 311 rows: ten per level.
    QTest::newRow("top row") << 31.0 << 20;
    QTest::newRow("bottom row") << 0.0 << 330;
    QTest::newRow("middle") << 15.5 << 175;
    QTest::newRow("above the scale, at the top") << 40.0 << 20;
    QTest::newRow("below the scale, at the bottom") << -9.0 << 330;
}

void tst_paint_scales::heightOfALevel()
{
    QFETCH(double, level);
    QFETCH(int, y);
    // 311 rows leave 310 steps for 31 levels, so y = 20 + (31 - level) * 10; level 15.5 gives 20 +
    // 155 = 175. Levels outside 0 to 31 are held at the edge rows.
    const QRect plot(0, 20, 100, 311);
    QCOMPARE(trace_plot::yOf(plot, level), double(y));
    QCOMPARE(trace_plot::rowOf(plot, level), y);
}

void tst_paint_scales::levelOfDbmUndoesLevelDbm_data()
{
    QTest::addColumn<double>("level");
    QTest::newRow("1") << 1.0;
    QTest::newRow("17") << 17.0;
    QTest::newRow("31") << 31.0;
    QTest::newRow("a mean between levels") << 12.37;
}

void tst_paint_scales::levelOfDbmUndoesLevelDbm()
{
    QFETCH(double, level);
    // The way there and back goes through floating point, so it is compared within a tolerance;
    // the fractional row would fail if either way rounded to whole levels.
    QVERIFY(std::abs(levelOfDbm(levelDbm(level)) - level) < 1e-9);
}

void tst_paint_scales::holdsComeFromStatistics()
{
    LevelStatistics statistics;
    statistics.add(sweepOf("1=31", 0, kNoFloor));
    // Without a floor only the listed channels have a level: channel 1 gets two samples, channel 2
    // one and channel 3 none.
    statistics.add(sweepOf("1=1 2=9", 0, kNoFloor));
    TraceSet traces;
    setHolds(traces, statistics);
    QCOMPARE(traces.maxHold[0], 31.0);
    QCOMPARE(traces.minHold[0], 1.0);
    // A power mean: -30 dBm and -121.7 dBm average to about -33 dBm, level 30, not 16.
    QVERIFY(std::abs(*traces.mean[0] - levelOfDbm(levelDbm(31) - 10 * std::log10(2.0))) < 1e-9);
    // Channel 2 is averaged over the one sweep that reached it; counting the other sweep as well
    // would pull the mean below 9.
    QVERIFY(std::abs(traces.mean[1].value_or(0) - 9.0) < 1e-9);
    QVERIFY(!traces.maxHold[2] && !traces.minHold[2] && !traces.mean[2]); // never reached
}

QTEST_GUILESS_MAIN(tst_paint_scales)
#include "tst_paint_scales.moc"
