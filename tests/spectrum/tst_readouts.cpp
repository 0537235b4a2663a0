/*
 * Checks the texts shown for a pointer position and for a captured frame, as pure functions
 * without a window. A position in twips is turned into a column of 10995 / 80 = 137.4375 twips, a
 * band and a dBm value. A capture is reduced to its extremes, which are then formatted as
 * captions. The expected strings pin the limits, rounding, padding and tie rules.
 */
#include "Readouts.h"
#include "TraceRules.h"
#include "UniformLevels.h"

#include <QtTest>

// Needed so that a table can be a test data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LevelTable)

namespace {

constexpr float kPictureWidth = 10995.0f; // twips

} // namespace

// Band, column and dBm texts under the pointer, and the Max/Min captions of a capture.
class TestReadouts : public QObject {
    Q_OBJECT

private slots:
    void bands_data();
    void bands();
    void tooltips_data();
    void tooltips();
    void everyChannelPointLiesInItsColumn();
    void extremes_data();
    void extremes();
};

void TestReadouts::bands_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<QString>("band");

    QTest::newRow("left of the picture") << -0.5f << "";
    QTest::newRow("left edge") << 0.0f << "1";
    // Bands 1 and 6 include both of their edges, while band 11 begins only past its line at 7560
    // and has no right limit. Between the bands the text is empty.
    QTest::newRow("band 1 right edge") << 3360.0f << "1";
    QTest::newRow("just right of band 1") << 3360.5f << "";
    QTest::newRow("just left of band 6") << 3839.5f << "";
    QTest::newRow("band 6 left edge") << 3840.0f << "6";
    QTest::newRow("band 6 right edge") << 7170.0f << "6";
    QTest::newRow("just right of band 6") << 7170.5f << "";
    QTest::newRow("band 11 line itself") << 7560.0f << "";
    QTest::newRow("just right of the band 11 line") << 7560.5f << "11";
    QTest::newRow("beyond the right edge") << 20000.0f << "11";
}

void TestReadouts::bands()
{
    QFETCH(float, x);
    QFETCH(QString, band);

    QCOMPARE(readouts::bandText(x), band);
}

void TestReadouts::tooltips_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("tooltip");

    const QLocale point = QLocale::c();
    // Only the dBm number follows the locale: the comma row expects "-55,01" but still "2.405".
    const QLocale comma(QLocale::French);
    // 700 / 137.4375 = 5.09 gives column 5, shown as 2.405. The pointer is (7665 - 3330) / 190 =
    // 22.8 levels above the bottom edge.
    QTest::newRow("example") << 700.0f << 3330.0f << 190 << point
                             << "2.405 Ghz - canal 1  (-55.01 dBm)";
    QTest::newRow("example, comma locale")
        << 700.0f << 3330.0f << 190 << comma << "2.405 Ghz - canal 1  (-55,01 dBm)";
    // 137 is still short of the first column limit at 137.4375, so the column is 0.
    QTest::newRow("first column") << 137.0f << 7665.0f << 190 << point
                                  << "2.400 Ghz - canal 1  (-124.74 dBm)";
    // With no band number, the blank before it and the two after it run together.
    QTest::newRow("between bands: three blanks")
        << 3500.0f << 7665.0f << 190 << point << "2.425 Ghz - canal   (-124.74 dBm)";
    // (7665 - 1775) / 190 is exactly 31 levels. The value is then a whole number and is shown
    // without decimals.
    QTest::newRow("band 11") << 8000.0f << 1775.0f << 190 << point
                             << "2.458 Ghz - canal 11  (-30 dBm)";
    QTest::newRow("column 80, dragged beyond the right edge")
        << 10995.0f << 7665.0f << 190 << point << "2.480 Ghz - canal 11  (-124.74 dBm)";
    // Columns are rounded down, so -10 gives -1 and not 0. Padded to two digits it becomes "-01",
    // which explains the odd "2.4-01".
    QTest::newRow("dragged beyond the left edge")
        << -10.0f << 7665.0f << 190 << point << "2.4-01 Ghz - canal   (-124.74 dBm)";
    QTest::newRow("dragged below the picture")
        << 700.0f << 8425.0f << 190 << point << "2.405 Ghz - canal 1  (-136.96 dBm)";
    // The pointer is 7665 / 150 = 51.1 levels up, where the number after the fixed minus sign is
    // itself negative, hence the two signs.
    QTest::newRow("near the top at a small scale: negative sum")
        << 700.0f << 0.0f << 150 << point << "2.405 Ghz - canal 1  (--31.43 dBm)";
}

void TestReadouts::tooltips()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, scale);
    QFETCH(QLocale, locale);
    QFETCH(QString, tooltip);

    QCOMPARE(readouts::diagramTooltip(x, y, scale, kPictureWidth, locale), tooltip);
}

void TestReadouts::everyChannelPointLiesInItsColumn()
{
    const float step = trace::step(kPictureWidth);
    // A point lies at k * 137.4375 + 2.5625, just inside column k. For channel 80 that is
    // 10997.5625, and divided by 137.4375 it gives 80.02, so rounding down still yields 80.
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        QCOMPARE(readouts::column(trace::pointX(k, step), kPictureWidth), (long long)k);
}

void TestReadouts::extremes_data()
{
    QTest::addColumn<LevelTable>("capture");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minText");

    LevelTable example = uniform(10);
    example[6] = 25;
    example[40] = 25;
    example[12] = 1;
    example[50] = 1;
    // A later channel replaces an extreme only when it is strictly beyond it, so channels 6 and 12
    // win over 40 and 50.
    QTest::newRow("ties go to the lowest channel") << example << "Max:25 - 2.406Ghz"
                                                   << "Min:01 - 2.412Ghz";

    // The maximum starts as 0 at channel 0, and empty channels never exceed it, so 2.400 remains.
    // The minimum starts at 31, so channel 1, counted as 0, replaces it at once.
    QTest::newRow("nothing captured yet") << LevelTable{} << "Max:00 - 2.400Ghz"
                                          << "Min:00 - 2.401Ghz";

    LevelTable gaps = uniform(20);
    gaps[17].reset();
    gaps[33].reset();
    gaps[64] = 30;
    QTest::newRow("channels never received count as 0") << gaps << "Max:30 - 2.464Ghz"
                                                        << "Min:00 - 2.417Ghz";

    // Negative levels never exceed the starting maximum of 0, but they do lower the minimum: -5 at
    // channel 9 is padded to "-05".
    LevelTable negative = uniform(-3);
    negative[9] = -5;
    QTest::newRow("no value above 0") << negative << "Max:00 - 2.400Ghz"
                                      << "Min:-05 - 2.409Ghz";

    // The mirror case: 31 is not below the starting minimum of 31, so the minimum keeps channel 0,
    // while the maximum moves to channel 1.
    QTest::newRow("no value below 31") << uniform(31) << "Max:31 - 2.401Ghz"
                                       << "Min:31 - 2.400Ghz";
}

void TestReadouts::extremes()
{
    QFETCH(LevelTable, capture);
    QFETCH(QString, maxText);
    QFETCH(QString, minText);

    const readouts::Extremes extremes = readouts::captureExtremes(capture);
    QCOMPARE(readouts::maxCaption(extremes), maxText);
    QCOMPARE(readouts::minCaption(extremes), minText);
}

// These functions need no window, so the test runs with a plain QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestReadouts)
#include "tst_readouts.moc"
