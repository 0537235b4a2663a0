#include "AlertMarks.h"
#include "AnalysisPicture.h"
#include "PaintStyle.h"
#include "SweepFixtures.h"
#include "SweepHistory.h"

#include <QtTest>

namespace {

constexpr QSize kPictureSize(640, 480);
constexpr qint64 kSweepEveryMs = 1000;
constexpr qint64 kSpanMs = 100 * kSweepEveryMs; // 100 sweeps on the waterfall, a few rows each

qint64 timeOf(int sweep)
{
    return sweep * kSweepEveryMs;
}

// What the bar down the waterfall's left edge shows at the middle row of a sweep, that many
// sweeps back from the newest.
bool barAt(const QImage& image, const AnalysisPicture& picture, qsizetype sweepsBack)
{
    const std::optional<WaterfallImage::Rows> rows = picture.waterfall().rowsOf(sweepsBack);
    if (!rows)
        return false;
    const QRect& waterfall = picture.layout().waterfall;
    const QPoint middle(waterfall.left() + paint_style::kAlertBarWidth / 2,
                        waterfall.top() + rows->top + rows->count / 2);
    return (image.pixel(middle) | 0xFF000000) == paint_style::kAlertMark;
}

bool anyAlertColour(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000) == paint_style::kAlertMark)
                return true;
        }
    }
    return false;
}

} // namespace

// Alerts marked on the waterfall at their times: a bar down the left edge over the sweeps
// they held, a line and the rule where they started; the picture is the one the PNG export
// writes.
class tst_paint_alert_marks : public QObject {
    Q_OBJECT
private slots:
    void barsCoverTheSweepsAlertsHeld_data();
    void barsCoverTheSweepsAlertsHeld();
    void rowsFromTheirTimes();
};

void tst_paint_alert_marks::barsCoverTheSweepsAlertsHeld_data()
{
    QTest::addColumn<int>("sweeps"); // added, numbered from 0
    QTest::addColumn<int>("startSweep");
    QTest::addColumn<int>("endSweep"); // -1: still on
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("unmarked");

    QTest::newRow("an ended alert")
        << 150 << 100 << 120 << QList<int>{101, 110, 119} << QList<int>{95, 98, 122, 140, 149};
    QTest::newRow("an alert still on: up to the newest sweep")
        << 150 << 130 << -1 << QList<int>{131, 140, 149} << QList<int>{60, 128};
    QTest::newRow("started before the oldest row: from the bottom edge")
        << 150 << 20 << 70 << QList<int>{51, 60, 69} << QList<int>{72, 149};
    QTest::newRow("ended before the oldest row: gone")
        << 150 << 10 << 40 << QList<int>{} << QList<int>{51, 52, 100, 149};
    QTest::newRow("fewer sweeps than the span")
        << 40 << 10 << 20 << QList<int>{11, 19} << QList<int>{5, 22, 39};
}

void tst_paint_alert_marks::barsCoverTheSweepsAlertsHeld()
{
    QFETCH(int, sweeps);
    QFETCH(int, startSweep);
    QFETCH(int, endSweep);
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, unmarked);

    SweepHistory history;
    for (int i = 0; i < sweeps; ++i)
        history.append(sweepOf(QStringLiteral("%1=25").arg(i % 80 + 1), timeOf(i), 4));
    AnalysisPicture picture;
    picture.setSize(kPictureSize);
    picture.setSpan(kSpanMs);
    picture.setSource(&history);
    const QString rule = QStringLiteral("channel 40-60 level >= 22 for 5s");
    picture.setAlertMarks({{rule, timeOf(startSweep),
                            endSweep < 0 ? std::nullopt : std::optional(timeOf(endSweep))}});

    const QImage image = picture.toImage();
    for (const int sweep : marked)
        QVERIFY2(barAt(image, picture, sweeps - 1 - sweep), qPrintable(QString::number(sweep)));
    for (const int sweep : unmarked)
        QVERIFY2(!barAt(image, picture, sweeps - 1 - sweep), qPrintable(QString::number(sweep)));
    const QRect& waterfall = picture.layout().waterfall;
    QCOMPARE(anyAlertColour(image, waterfall), !marked.isEmpty());
    // Nothing outside the waterfall: the channels' scale and the traces stay readable.
    const QRect below(0, waterfall.bottom() + 1, kPictureSize.width(),
                      kPictureSize.height() - waterfall.bottom() - 1);
    QVERIFY(!anyAlertColour(image, below));

    // The same alerts, the marks taken away: no trace of them.
    picture.setAlertMarks({});
    QVERIFY(!anyAlertColour(picture.toImage(), waterfall));
}

void tst_paint_alert_marks::rowsFromTheirTimes()
{
    SweepHistory history;
    for (int i = 0; i < 300; ++i)
        history.append(sweepOf(QString(), timeOf(i), 4));
    AnalysisPicture picture;
    picture.setSize(kPictureSize);
    picture.setSpan(kSpanMs);
    picture.setSource(&history);
    const WaterfallImage& waterfall = picture.waterfall();
    // A sweep fills the slices since the sweep before: its time lies in the top one of its rows,
    // and the bar of an alert that started then reaches down to that row's bottom edge.
    for (const int sweepsBack : {0, 1, 37, 98}) {
        const WaterfallImage::Rows rows = *waterfall.rowsOf(sweepsBack);
        QCOMPARE(alert_marks::rowsFrom(waterfall, timeOf(299 - sweepsBack)), rows.top + 1);
    }
    QCOMPARE(alert_marks::rowsFrom(waterfall, timeOf(300)), 0);
    QCOMPARE(alert_marks::rowsFrom(waterfall, timeOf(0)), waterfall.filledRows());
}

QTEST_MAIN(tst_paint_alert_marks)
#include "tst_paint_alert_marks.moc"
