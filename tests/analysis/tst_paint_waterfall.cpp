#include "ChannelAxis.h"
#include "LevelColours.h"
#include "PaintStyle.h"
#include "SweepFixtures.h"
#include "SweepHistory.h"
#include "WaterfallImage.h"

#include <QPainter>
#include <QtTest>

namespace {

// Two pixels per channel, so every channel has a column of its own.
constexpr QSize kImageSize(160, 12);
const QRect kArea(QPoint(7, 5), kImageSize); // away from the target's corner

QImage painted(const WaterfallImage& waterfall)
{
    QImage target(kArea.size() + QSize(20, 20), QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    waterfall.paint(painter, kArea);
    return target;
}

// The colour a channel shows on a row (0 the top row) of the painted waterfall.
QRgb colourAt(const QImage& target, int row, int channel)
{
    const int x = channel_axis::pixelOf(kArea, channel);
    return target.pixel(x, kArea.top() + row) | 0xFF000000;
}

QRgb levelColour(int level)
{
    return level_colours::ofLevel(level);
}

} // namespace

class tst_paint_waterfall : public QObject {
    Q_OBJECT
private slots:
    void newSweepShowsOnTheTopRow();
    void olderRowsMoveDownByOne();
    void burstSurvivesRowsOfManySweeps();
    void rowsAndSweepsMapBothWays_data();
    void rowsAndSweepsMapBothWays();
    void rebuildDrawsWhatAddingDrew_data();
    void rebuildDrawsWhatAddingDrew();
};

void tst_paint_waterfall::newSweepShowsOnTheTopRow()
{
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, kImageSize.height());
    Sweep sweep = sweepOf("1=31 2=1 40=17 80=24", 1000, 5);
    sweep.levels[9] = Sweep::kNoLevel; // channel 10: the frame did not reach it
    sweep.setLevel(11, -9);            // damaged frames
    sweep.setLevel(12, 99);
    waterfall.addSweep(sweep);

    const QImage target = painted(waterfall);
    const struct {
        int channel;
        QRgb colour;
    } expected[] = {{1, levelColour(31)},  {2, levelColour(1)},   {3, levelColour(5)},
                    {40, levelColour(17)}, {80, levelColour(24)}, {10, paint_style::kNoLevel},
                    {11, levelColour(1)},  {12, levelColour(31)}};
    for (const auto& e : expected)
        QCOMPARE(colourAt(target, 0, e.channel), e.colour);
    // Rows no sweep has reached, and what lies outside the area, stay as they were.
    QCOMPARE(colourAt(target, 1, 1), paint_style::kNoLevel);
    QCOMPARE(target.pixel(kArea.left() - 1, kArea.top()), qRgb(255, 255, 255));
    QCOMPARE(target.pixel(kArea.left(), kArea.top() - 1), qRgb(255, 255, 255));
    QCOMPARE(waterfall.levelAt(0, 40), 17);
    QCOMPARE(waterfall.levelAt(0, 10), std::nullopt);
    QCOMPARE(waterfall.timeAt(0), qint64(1000));
}

void tst_paint_waterfall::olderRowsMoveDownByOne()
{
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, kImageSize.height()); // one sweep to a row
    for (int i = 0; i < kImageSize.height() + 3; ++i) {
        const Sweep sweep =
            sweepOf(QStringLiteral("%1=%2").arg(i % 80 + 1).arg(i % 31 + 1), 1000 * i, 3);
        const QImage before = painted(waterfall);
        QCOMPARE(waterfall.addSweep(sweep), 1);
        const QImage after = painted(waterfall);
        for (int row = 1; row < kImageSize.height(); ++row) {
            for (int channel = kFirstChannel; channel <= kLastChannel; ++channel)
                QCOMPARE(colourAt(after, row, channel), colourAt(before, row - 1, channel));
        }
        QCOMPARE(colourAt(after, 0, i % 80 + 1), levelColour(i % 31 + 1));
        QCOMPARE(waterfall.timeAt(0), qint64(1000 * i));
        // Whichever row of its ring is on top, the image stays inside its area.
        QCOMPARE(after.pixel(kArea.left(), kArea.bottom() + 1), qRgb(255, 255, 255));
    }
}

void tst_paint_waterfall::burstSurvivesRowsOfManySweeps()
{
    constexpr int kSweepsPerRow = 50;
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, qsizetype(kImageSize.height()) * kSweepsPerRow);
    // One loud sweep in the middle of a quiet row; a channel missed by all but one sweep.
    for (int i = 0; i < kSweepsPerRow; ++i) {
        Sweep sweep = sweepOf(i == 17 ? "33=28" : "", i, 4);
        if (i != 30)
            sweep.levels[69] = Sweep::kNoLevel;
        const bool scrolled = waterfall.addSweep(sweep);
        QCOMPARE(scrolled, i == 0); // the first opens the row, the others merge into it
    }
    QImage target = painted(waterfall);
    QCOMPARE(colourAt(target, 0, 33), levelColour(28));
    QCOMPARE(colourAt(target, 0, 32), levelColour(4));
    QCOMPARE(colourAt(target, 0, 70), levelColour(4));
    QCOMPARE(waterfall.sweepsBackAt(0), qsizetype(0)); // the row stands for its newest sweep
    QCOMPARE(waterfall.timeAt(0), qint64(kSweepsPerRow - 1));

    // The next sweep opens a new row; the burst moves down with its own.
    QVERIFY(waterfall.addSweep(sweepOf("", kSweepsPerRow, 4)));
    target = painted(waterfall);
    QCOMPARE(colourAt(target, 0, 33), levelColour(4));
    QCOMPARE(colourAt(target, 1, 33), levelColour(28));
}

void tst_paint_waterfall::rowsAndSweepsMapBothWays_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sweepsBack"); // -1: none
    QTest::addColumn<int>("rowsTop");
    QTest::addColumn<int>("rowsCount");
    // 12 rows. A span of 4 sweeps gives each sweep 3 rows; 36 gives each row 3 sweeps.
    QTest::newRow("tall sweeps, top row") << 4 << 4 << 0 << 0 << 0 << 3;
    QTest::newRow("tall sweeps, bottom row") << 4 << 4 << 11 << 3 << 9 << 3;
    QTest::newRow("tall sweeps, half full") << 4 << 2 << 6 << -1 << 0 << 0;
    QTest::newRow("tall sweeps, last filled row") << 4 << 2 << 5 << 1 << 3 << 3;
    QTest::newRow("tall sweeps, one scrolled out") << 4 << 5 << 11 << 3 << 9 << 3;
    QTest::newRow("shared rows, top row") << 36 << 36 << 0 << 0 << 0 << 1;
    QTest::newRow("shared rows, bottom row") << 36 << 36 << 11 << 33 << 11 << 1;
    QTest::newRow("shared rows, top row filling") << 36 << 37 << 0 << 0 << 0 << 1;
    QTest::newRow("shared rows, below it") << 36 << 37 << 1 << 1 << 1 << 1;
    QTest::newRow("shared rows, half full") << 36 << 17 << 6 << -1 << 0 << 0;
    QTest::newRow("one row per sweep, oldest") << 12 << 30 << 11 << 11 << 11 << 1;
    QTest::newRow("outside, above") << 12 << 30 << -1 << -1 << 0 << 0;
    QTest::newRow("outside, below") << 12 << 30 << 12 << -1 << 0 << 0;
}

void tst_paint_waterfall::rowsAndSweepsMapBothWays()
{
    QFETCH(int, span);
    QFETCH(int, added);
    QFETCH(int, row);
    QFETCH(int, sweepsBack);
    QFETCH(int, rowsTop);
    QFETCH(int, rowsCount);
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, span);
    for (int i = 0; i < added; ++i)
        waterfall.addSweep(sweepOf("", i));

    const std::optional<qsizetype> back = waterfall.sweepsBackAt(row);
    QCOMPARE(back.value_or(-1), qsizetype(sweepsBack));
    if (sweepsBack < 0)
        return;
    QCOMPARE(waterfall.timeAt(row), qint64(added - 1 - sweepsBack));
    const std::optional<WaterfallImage::Rows> rows = waterfall.rowsOf(sweepsBack);
    QVERIFY(rows);
    QCOMPARE(rows->top, rowsTop);
    QCOMPARE(rows->count, rowsCount);
    QVERIFY(row >= rows->top && row < rows->top + rows->count);
    // A sweep that has left the image has no rows.
    QVERIFY(!waterfall.rowsOf(added));
    QVERIFY(!waterfall.rowsOf(qsizetype(kImageSize.height()) * span + 1));
}

void tst_paint_waterfall::rebuildDrawsWhatAddingDrew_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("history");
    // Live rows are shared out from the first sweep added, rebuilt ones from the oldest drawn:
    // the histories are such that both fall in the same places.
    QTest::newRow("2.4 rows a sweep, more than the span") << 5 << 25;
    QTest::newRow("3 rows a sweep, more than the span") << 4 << 23;
    QTest::newRow("shared rows, fewer than the span") << 200 << 77;
    QTest::newRow("shared rows, more than the span") << 200 << 650;
}

void tst_paint_waterfall::rebuildDrawsWhatAddingDrew()
{
    QFETCH(int, span);
    QFETCH(int, history);
    SweepHistory sweeps;
    WaterfallImage live;
    live.reset(kImageSize, span);
    for (int i = 0; i < history; ++i) {
        const Sweep sweep = sweepOf(QStringLiteral("%1=%2").arg(i * 7 % 80 + 1).arg(i % 31 + 1), i);
        sweeps.append(sweep);
        live.addSweep(sweep);
    }
    WaterfallImage rebuilt;
    rebuilt.rebuild(sweeps, kImageSize, span);
    const QImage livePicture = painted(live);
    QCOMPARE(painted(rebuilt), livePicture);
    for (int row = 0; row < kImageSize.height(); ++row) {
        QCOMPARE(rebuilt.sweepsBackAt(row), live.sweepsBackAt(row));
        QCOMPARE(rebuilt.timeAt(row), live.timeAt(row));
    }
    QCOMPARE(rebuilt.timeAt(0), qint64(history - 1));
}

QTEST_GUILESS_MAIN(tst_paint_waterfall)
#include "tst_paint_waterfall.moc"
