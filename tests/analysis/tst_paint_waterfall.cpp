#include "ChannelAxis.h"
#include "LevelColours.h"
#include "PaintStyle.h"
#include "SweepFixtures.h"
#include "SweepHistory.h"
#include "WaterfallImage.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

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

// Rows of the filled part that show no sweep.
int blankRows(const WaterfallImage& waterfall)
{
    int blank = 0;
    for (int row = 0; row < waterfall.filledRows(); ++row)
        blank += !waterfall.sweepsBackAt(row).has_value();
    return blank;
}

} // namespace

class tst_paint_waterfall : public QObject {
    Q_OBJECT
private slots:
    void newSweepShowsOnTheTopRow();
    void olderRowsMoveDownByOne();
    void burstSurvivesRowsOfManySweeps();
    void rowsAreSlicesOfTime_data();
    void rowsAreSlicesOfTime();
    void theClockBringsBlankRowsASweepFills();
    void rowsAndSweepsMapBothWays_data();
    void rowsAndSweepsMapBothWays();
    void rebuildDrawsWhatAddingDrew_data();
    void rebuildDrawsWhatAddingDrew();
};

void tst_paint_waterfall::newSweepShowsOnTheTopRow()
{
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, 12 * 1000); // a second a row
    Sweep sweep = sweepOf("1=31 2=1 40=17 80=24", 1000, 5);
    sweep.levels[9] = Sweep::kNoLevel; // channel 10: the frame did not reach it
    sweep.setLevel(11, -9);            // damaged frames
    sweep.setLevel(12, 99);
    QCOMPARE(waterfall.addSweep(sweep), 1);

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
    QCOMPARE(waterfall.filledRows(), 1);
}

void tst_paint_waterfall::olderRowsMoveDownByOne()
{
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, 12 * 1000); // a sweep a second, a second a row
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
    waterfall.reset(kImageSize, kImageSize.height() * kSweepsPerRow); // 50 ms a row, a sweep a ms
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
    QCOMPARE(waterfall.rowsOf(32)->top, 0);            // and for the others in it
    QCOMPARE(waterfall.timeAt(0), qint64(0));

    // The next slice opens a new row; the burst moves down with its own.
    QVERIFY(waterfall.addSweep(sweepOf("", kSweepsPerRow, 4)));
    target = painted(waterfall);
    QCOMPARE(colourAt(target, 0, 33), levelColour(4));
    QCOMPARE(colourAt(target, 1, 33), levelColour(28));
}

// Whatever the board's pace, a span shows that much time: the part of the image a history
// fills is its length over the span's, without holes while sweeps come, and the rows read the
// clock at equal steps.
void tst_paint_waterfall::rowsAreSlicesOfTime_data()
{
    QTest::addColumn<double>("perSecond");
    QTest::addColumn<int>("spanSeconds");
    QTest::addColumn<int>("seconds"); // of sweeps
    QTest::addColumn<int>("gapFrom"); // a silence of gapSeconds from this second; -1 none
    QTest::addColumn<int>("gapSeconds");
    QTest::addColumn<int>("rows"); // of the image
    for (const double pace : {5.0, 7.0, 10.0, 15.4}) {
        const QByteArray name = QByteArray::number(pace) + " frames/s";
        QTest::newRow(name + ", half a minute of 1 min") << pace << 60 << 30 << -1 << 0 << 600;
        QTest::newRow(name + ", over a minute of 1 min") << pace << 60 << 65 << -1 << 0 << 600;
        QTest::newRow(name + ", 90 s of 10 min") << pace << 600 << 90 << -1 << 0 << 600;
        QTest::newRow(name + ", 20 min of 1 h") << pace << 3600 << 1200 << -1 << 0 << 480;
    }
    QTest::newRow("5 frames/s, a gap of 10 s") << 5.0 << 60 << 50 << 20 << 10 << 600;
    QTest::newRow("15.4 frames/s, a gap of 3 s") << 15.4 << 60 << 50 << 20 << 3 << 600;
    QTest::newRow("5 frames/s, a gap of 5 min in 1 h") << 5.0 << 3600 << 1200 << 600 << 300 << 480;
}

void tst_paint_waterfall::rowsAreSlicesOfTime()
{
    QFETCH(double, perSecond);
    QFETCH(int, spanSeconds);
    QFETCH(int, seconds);
    QFETCH(int, gapFrom);
    QFETCH(int, gapSeconds);
    QFETCH(int, rows);
    const qint64 startMs = QDateTime(QDate(2026, 12, 18), QTime(6, 0)).toMSecsSinceEpoch();
    const qint64 spanMs = spanSeconds * 1000;
    WaterfallImage waterfall;
    waterfall.reset(QSize(160, rows), spanMs);
    qint64 lastMs = startMs;
    for (int n = 0;; ++n) {
        const double second = n / perSecond;
        if (second > seconds)
            break;
        if (gapFrom >= 0 && second >= gapFrom && second < gapFrom + gapSeconds)
            continue;
        lastMs = startMs + std::llround(second * 1000);
        waterfall.addSweep(sweepOf("", lastMs, 5));
    }
    const double sliceMs = double(spanMs) / rows;
    const int expectedFilled = std::min(rows, int(std::lround(seconds * 1000 / sliceMs)) + 1);
    QVERIFY2(std::abs(waterfall.filledRows() - expectedFilled) <= 1,
             qPrintable(QString::number(waterfall.filledRows())));
    // A silence longer than a sweep's reach is blank; sweeps at any pace leave no hole.
    const int expectedBlank =
        gapFrom < 0 ? 0 : int(std::lround((gapSeconds * 1000 + 1000 / perSecond - 1000) / sliceMs));
    QVERIFY2(std::abs(blankRows(waterfall) - expectedBlank) <= 1,
             qPrintable(QString::number(blankRows(waterfall))));
    // The rows read the clock, a slice apart, the newest on top.
    QVERIFY(*waterfall.timeAt(0) <= lastMs && lastMs - *waterfall.timeAt(0) < sliceMs);
    for (int row = 1; row < waterfall.filledRows(); ++row)
        QVERIFY(std::abs(*waterfall.timeAt(row - 1) - *waterfall.timeAt(row) - sliceMs) <= 1);
    QVERIFY(!waterfall.timeAt(waterfall.filledRows()));
}

// Live, the clock moves the rows on between sweeps; a sweep then paints the slices since the
// one before, those the clock brought in blank included, and says which they are.
void tst_paint_waterfall::theClockBringsBlankRowsASweepFills()
{
    WaterfallImage waterfall;
    waterfall.reset(kImageSize, 1200);   // 100 ms a row
    QCOMPARE(waterfall.moveTo(5000), 0); // nothing moves before a sweep
    waterfall.addSweep(sweepOf("5=20", 10000, 4));
    QCOMPARE(waterfall.moveTo(10150), 1); // one slice passed
    QCOMPARE(waterfall.moveTo(10199), 0);
    QVERIFY(!waterfall.sweepsBackAt(0));
    QCOMPARE(waterfall.levelAt(0, 5), std::nullopt);
    QCOMPARE(waterfall.timeAt(0), qint64(10100));

    QCOMPARE(waterfall.addSweep(sweepOf("5=25", 10230, 4)), 1); // at 5 frames/s
    QCOMPARE(waterfall.levelAt(0, 5), 25);
    QCOMPARE(waterfall.levelAt(1, 5), 25); // the slice the clock had brought in
    QCOMPARE(waterfall.levelAt(2, 5), 20);
    QCOMPARE(waterfall.lastRepainted().top, 1);
    QCOMPARE(waterfall.lastRepainted().count, 1);
    QCOMPARE(waterfall.rowsOf(0)->top, 0);
    QCOMPARE(waterfall.rowsOf(0)->count, 2);

    // A silence: the clock brings blank rows in, and the sweep after it reaches back a second.
    QCOMPARE(waterfall.moveTo(10950), 7);
    waterfall.addSweep(sweepOf("5=30", 11900, 4));
    QCOMPARE(waterfall.filledRows(), kImageSize.height()); // the first sweep scrolled out
    for (int row = 0; row < kImageSize.height(); ++row)
        QCOMPARE(waterfall.levelAt(row, 5), row <= 10 ? std::optional<int>(30) : std::nullopt);
    QCOMPARE(waterfall.lastRepainted().top, 10);
    QCOMPARE(waterfall.lastRepainted().count, 1);
    // Half an image of silence scrolls half the image; a whole one blanks it.
    QCOMPARE(waterfall.moveTo(12500), 6);
    QCOMPARE(waterfall.moveTo(99000), kImageSize.height());
    QCOMPARE(blankRows(waterfall), kImageSize.height());
    QCOMPARE(painted(waterfall).pixel(kArea.topLeft()) | 0xFF000000, paint_style::kNoLevel);
}

void tst_paint_waterfall::rowsAndSweepsMapBothWays_data()
{
    QTest::addColumn<int>("span"); // in seconds, sweeps a second apart
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sweepsBack"); // -1: none
    QTest::addColumn<int>("rowsTop");
    QTest::addColumn<int>("rowsCount");
    // 12 rows. A span of 4 s gives each sweep the 3 rows since the one before (the first only
    // its own); one of 36 s gives each row 3 sweeps.
    QTest::newRow("tall sweeps, top row") << 4 << 4 << 0 << 0 << 0 << 3;
    QTest::newRow("tall sweeps, the first sweep") << 4 << 4 << 9 << 3 << 9 << 1;
    QTest::newRow("tall sweeps, below the first") << 4 << 4 << 11 << -1 << 0 << 0;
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
    waterfall.reset(kImageSize, span * 1000);
    for (int i = 0; i < added; ++i)
        waterfall.addSweep(sweepOf("", 1000 * i));

    const std::optional<qsizetype> back = waterfall.sweepsBackAt(row);
    QCOMPARE(back.value_or(-1), qsizetype(sweepsBack));
    if (sweepsBack < 0)
        return;
    const std::optional<WaterfallImage::Rows> rows = waterfall.rowsOf(sweepsBack);
    QVERIFY(rows);
    QCOMPARE(rows->top, rowsTop);
    QCOMPARE(rows->count, rowsCount);
    QVERIFY(row >= rows->top && row < rows->top + rows->count);
    // A sweep that has left the image has no rows.
    QVERIFY(!waterfall.rowsOf(added));
    QVERIFY(!waterfall.rowsOf(qsizetype(span) + 2));
}

void tst_paint_waterfall::rebuildDrawsWhatAddingDrew_data()
{
    QTest::addColumn<int>("spanMs");
    QTest::addColumn<int>("periodMs"); // between sweeps
    QTest::addColumn<int>("history");
    QTest::newRow("several rows a sweep, more than the span") << 5000 << 1000 << 25;
    QTest::newRow("several rows a sweep, a pause") << 4000 << 1500 << 23;
    QTest::newRow("shared rows, fewer than the span") << 200000 << 1000 << 77;
    QTest::newRow("shared rows, more than the span") << 200000 << 1000 << 650;
    QTest::newRow("5 frames/s") << 6000 << 200 << 100;
}

void tst_paint_waterfall::rebuildDrawsWhatAddingDrew()
{
    QFETCH(int, spanMs);
    QFETCH(int, periodMs);
    QFETCH(int, history);
    SweepHistory sweeps;
    WaterfallImage live;
    live.reset(kImageSize, spanMs);
    for (int i = 0; i < history; ++i) {
        const Sweep sweep =
            sweepOf(QStringLiteral("%1=%2").arg(i * 7 % 80 + 1).arg(i % 31 + 1), i * periodMs);
        sweeps.append(sweep);
        live.addSweep(sweep);
    }
    const qint64 nowMs = qint64(history) * periodMs + 333; // the clock a little further
    live.moveTo(nowMs);
    WaterfallImage rebuilt;
    rebuilt.rebuild(sweeps, kImageSize, spanMs, nowMs);
    const QImage livePicture = painted(live);
    QCOMPARE(painted(rebuilt), livePicture);
    QCOMPARE(rebuilt.filledRows(), live.filledRows());
    for (int row = 0; row < kImageSize.height(); ++row) {
        QCOMPARE(rebuilt.sweepsBackAt(row), live.sweepsBackAt(row));
        QCOMPARE(rebuilt.timeAt(row), live.timeAt(row));
    }
}

QTEST_GUILESS_MAIN(tst_paint_waterfall)
#include "tst_paint_waterfall.moc"
