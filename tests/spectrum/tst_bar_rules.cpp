/*
 * Pins down the arithmetic behind a bar display with literal numbers: where bars, LEDs and grid
 * lines sit, the height and colour a level gives, the caption of a threshold line, and the area
 * that differs between two states of a bar. QtTest runs each _data slot first, then the slot of
 * the same name once per row, which fetches its columns by name. Rows share no state, so one can
 * be added without affecting the others. Y grows downward, so a taller bar has a smaller top.
 */
#include "BarRules.h"

#include <QtTest>

using namespace bars;

class tst_bar_rules : public QObject {
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void barLook_data();
    void barLook();
    void thresholdCaption_data();
    void thresholdCaption();
    void barChangedArea_data();
    void barChangedArea();
};

void tst_bar_rules::geometry_data()
{
    // The type of each streamed value must match its column exactly. The literals therefore carry
    // an f: a plain 60.0 is a double and would stop the test.
    QTest::addColumn<float>("actual");
    QTest::addColumn<float>("expected");
    // Bars are 150 apart starting at 60, so bar 80 is at 60 + 80 * 150 = 12060.
    QTest::newRow("template bar left") << barLeft(0) << 60.0f;
    QTest::newRow("bar 1 left") << barLeft(1) << 210.0f;
    QTest::newRow("bar 80 left") << barLeft(80) << 12060.0f;
    // LED indices run one behind bar indices: LED n sits above bar n + 1. Index 80 therefore lands
    // one step past the last bar, at 12060 + 150 = 12210.
    QTest::newRow("LED of bar 1 above it") << ledLeft(0) << barLeft(1);
    QTest::newRow("LED of bar 80 above it") << ledLeft(79) << barLeft(80);
    QTest::newRow("LED 80 right of the last bar") << ledLeft(80) << 12210.0f;
    QTest::newRow("first grid column") << gridVerticalX(0) << 150.0f;
    QTest::newRow("last grid column") << gridVerticalX(80) << 12150.0f;
    // Grid rows climb by 100 from 7860, so row 79 is at 7860 - 7900 = -40, already above y = 0.
    QTest::newRow("first grid row") << gridHorizontalY(0) << 7860.0f;
    QTest::newRow("second to last grid row above the top") << gridHorizontalY(79) << -40.0f;
    QTest::newRow("last grid row above the top") << gridHorizontalY(80) << -140.0f;
    QTest::newRow("bars share one bottom") << kBarBottom << 8235.0f;
    // A top is the shared bottom minus the height: 8235 - 8040 makes the minimum height 195.
    QTest::newRow("minimum bar top") << barTop(kBarMinHeight) << 8040.0f;
}

void tst_bar_rules::geometry()
{
    QFETCH(float, actual);
    QFETCH(float, expected);
    // For floats QCOMPARE allows a small relative difference, not a fixed one.
    QCOMPARE(actual, expected);
}

void tst_bar_rules::barLook_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("noiseFloorOn");
    QTest::addColumn<float>("noiseLineY");
    QTest::addColumn<float>("thresholdLineY");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("top");
    QTest::addColumn<bool>("red");

    // Lines where the window starts them: N°1 at 5000, N°2 at 7000.
    QTest::newRow("31 at 190") << 31 << 190 << false << 7000.0f << 5000.0f << 5890.0f << 2345.0f
                               << true;
    // Height is level times scale and top is 8235 minus height: 1 * 190 = 190, and 8235 - 190 =
    // 8045. Without the noise floor a bar may be lower than the minimum of 195.
    QTest::newRow("1 at 190") << 1 << 190 << false << 7000.0f << 5000.0f << 190.0f << 8045.0f
                              << false;
    // A bar is red when line N°1 lies below 8040 - height. Level 16 gives 8040 - 3040 = 5000,
    // equal to the line, so blue; level 17 gives 4810, so red.
    QTest::newRow("16 at 190 stays blue")
        << 16 << 190 << false << 7000.0f << 5000.0f << 3040.0f << 5195.0f << false;
    QTest::newRow("17 at 190 turns red")
        << 17 << 190 << false << 7000.0f << 5000.0f << 3230.0f << 5005.0f << true;
    QTest::newRow("1 at scale 1") << 1 << 1 << false << 7000.0f << 5000.0f << 1.0f << 8234.0f
                                  << false;
    QTest::newRow("31 at scale 1")
        << 31 << 1 << false << 7000.0f << 5000.0f << 31.0f << 8204.0f << false;
    // The height is not clamped: 200 * 31 = 6200 is kept whole.
    QTest::newRow("200 x 31 reaches above the LEDs")
        << 31 << 200 << false << 7000.0f << 5000.0f << 6200.0f << 2035.0f << true;

    // Strict threshold: the line exactly at 8040 - height keeps the bar blue.
    QTest::newRow("line exactly at the top of the height")
        << 10 << 190 << false << 7000.0f << 6140.0f << 1900.0f << 6335.0f << false;
    QTest::newRow("line one unit lower")
        << 10 << 190 << false << 7000.0f << 6141.0f << 1900.0f << 6335.0f << true;
    // Half a unit is enough to change the colour, so the line position must not be rounded before
    // the comparison.
    QTest::newRow("line a fraction lower")
        << 10 << 190 << false << 7000.0f << 6140.5f << 1900.0f << 6335.0f << true;

    // Noise floor: strict, and only while ticked.
    QTest::newRow("level 5 flattened")
        << 5 << 190 << true << 7000.0f << 5000.0f << kBarMinHeight << 8040.0f << false;
    // The noise floor flattens heights below 8040 - 7000 = 1040 to the minimum. Level 5 gives 950
    // and is flattened, level 6 gives 1140 and is kept.
    QTest::newRow("level 6 kept") << 6 << 190 << true << 7000.0f << 5000.0f << 1140.0f << 7095.0f
                                  << false;
    QTest::newRow("level 5 kept when unticked")
        << 5 << 190 << false << 7000.0f << 5000.0f << 950.0f << 7285.0f << false;
    // 8040 - 7090 = 950 equals the height of level 5, and equality keeps the bar.
    QTest::newRow("noise line exactly at the height")
        << 5 << 190 << true << 7090.0f << 5000.0f << 950.0f << 7285.0f << false;
    // The colour is judged on the flattened height, not on the product. 8040 - 195 = 7845 lies
    // above the line at 7846, so red; the raw height 190 would give 7850 and blue.
    QTest::newRow("flattened bar red when line N°1 is low")
        << 1 << 190 << true << 7000.0f << 7846.0f << kBarMinHeight << 8040.0f << true;
    QTest::newRow("flattened bar blue with line N°1 at 7845")
        << 1 << 190 << true << 7000.0f << 7845.0f << kBarMinHeight << 8040.0f << false;

    // A negative product keeps the height the bar had (the minimum after a reset).
    QTest::newRow("negative level")
        << -5 << 190 << false << 7000.0f << 5000.0f << kBarMinHeight << 8040.0f << false;
    // Only the height is carried over. The colour is still worked out from it, with the same limit
    // of 7845.
    QTest::newRow("negative level, low line N°1")
        << -5 << 190 << false << 7000.0f << 7846.0f << kBarMinHeight << 8040.0f << true;
    // Zero is not negative, so it replaces the previous height instead of keeping it.
    QTest::newRow("level 0 is a zero-high bar")
        << 0 << 190 << false << 7000.0f << 5000.0f << 0.0f << 8235.0f << false;
}

void tst_bar_rules::barLook()
{
    QFETCH(int, level);
    QFETCH(int, scale);
    QFETCH(bool, noiseFloorOn);
    QFETCH(float, noiseLineY);
    QFETCH(float, thresholdLineY);
    QFETCH(float, height);
    QFETCH(float, top);
    QFETCH(bool, red);

    BarSettings settings;
    settings.scale = scale;
    settings.noiseFloorOn = noiseFloorOn;
    settings.noiseLineY = noiseLineY;
    settings.thresholdLineY = thresholdLineY;
    // The second argument is the height the bar had before, which the negative-level rows get
    // back. The bars:: prefix is needed because the slot of the same name hides the function here.
    const BarLook look = bars::barLook(level, kBarMinHeight, settings);
    QCOMPARE(look.height, height);
    QCOMPARE(look.top, top);
    QCOMPARE(look.colour, red ? colour::kRed : colour::kBlue);
    QCOMPARE(look.ledLit, red);
}

void tst_bar_rules::thresholdCaption_data()
{
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("scale");
    QTest::addColumn<float>("caption");
    // The caption is (8400 - y) / scale rounded down: 3400 / 190 = 17.9 reads 17.
    QTest::newRow("line N°1 at start-up") << 5000.0f << 190 << 17.0f;
    QTest::newRow("line N°2 at start-up") << 7000.0f << 190 << 7.0f;
    QTest::newRow("at 8400 reads 0") << 8400.0f << 190 << 0.0f;
    // Rounding goes toward minus infinity, not toward zero: -1 / 190 reads -1, and -400 / 190 =
    // -2.1 reads -3.
    QTest::newRow("just below 8400 is negative") << 8401.0f << 190 << -1.0f;
    QTest::newRow("far below") << 8800.0f << 190 << -3.0f;
    QTest::newRow("picture top") << 0.0f << 190 << 44.0f;
    QTest::newRow("above the picture") << -300.0f << 190 << 45.0f;
    QTest::newRow("scale 1") << 5000.0f << 1 << 3400.0f;
    QTest::newRow("fractional position") << 8399.5f << 1 << 0.0f;
}

void tst_bar_rules::thresholdCaption()
{
    QFETCH(float, y);
    QFETCH(int, scale);
    QFETCH(float, caption);
    // An expected 0 matches only an exact zero, since the tolerance of QCOMPARE is relative.
    QCOMPARE(bars::thresholdCaption(y, scale), caption);
}

void tst_bar_rules::barChangedArea_data()
{
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QRect>("after");
    QTest::addColumn<bool>("recoloured");
    QTest::addColumn<QRect>("changed");
    // Rows of a column 7 pixels wide whose bars stand on row 475.
    auto rows = [](int top, int bottom) { return QRect(QPoint(0, top), QPoint(6, bottom)); };
    // Both corners of a QRect built from two points are included, so growing from top 300 to top
    // 100 changes rows 100 to 299 and leaves row 300 out.
    QTest::newRow("grows") << rows(300, 475) << rows(100, 475) << false << rows(100, 299);
    QTest::newRow("shrinks") << rows(100, 475) << rows(300, 475) << false << rows(100, 299);
    QTest::newRow("unchanged") << rows(300, 475) << rows(300, 475) << false << QRect();
    QTest::newRow("recoloured only") << rows(300, 475) << rows(300, 475) << true << rows(300, 475);
    QTest::newRow("recoloured and grown")
        << rows(300, 475) << rows(100, 475) << true << rows(100, 475);
    QTest::newRow("recoloured and shrunk")
        << rows(100, 475) << rows(300, 475) << true << rows(100, 475);
    // Here the tops agree and the bottoms differ, so the change is the lower part, starting just
    // after row 112.
    QTest::newRow("reset to a block at its top")
        << rows(100, 475) << rows(100, 112) << false << rows(113, 475);
    // When neither the top nor the bottom agrees, the result spans both rectangles, including rows
    // 113 to 299 that neither of them covers.
    QTest::newRow("block to a lower bar")
        << rows(100, 112) << rows(300, 475) << false << rows(100, 475);
    QTest::newRow("block to a taller bar")
        << rows(100, 112) << rows(50, 475) << false << rows(50, 475);
    // An empty rectangle on one side makes the whole of the other one the change.
    QTest::newRow("from outside the column")
        << QRect() << rows(300, 475) << false << rows(300, 475);
    QTest::newRow("to outside the column") << rows(0, 12) << QRect() << false << rows(0, 12);
}

void tst_bar_rules::barChangedArea()
{
    QFETCH(QRect, before);
    QFETCH(QRect, after);
    QFETCH(bool, recoloured);
    QFETCH(QRect, changed);
    QCOMPARE(bars::barChangedArea(before, after, recoloured), changed);
}

// The moc include below is required because the Q_OBJECT class is defined in this source file
// rather than in a header.
QTEST_MAIN(tst_bar_rules)
#include "tst_bar_rules.moc"
