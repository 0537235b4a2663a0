/*
 * Checks the text that texte_dbm builds from a level, row by row for doubles and then for floats,
 * an unset level and non-finite values. Each table row holds one level and its two expected
 * spellings, and levels() compares them under an explicitly passed locale, so the machine's own
 * settings play no part. The remaining tests share no state and can run in any order.
 */
#include "ChannelLevels.h"
#include "DbmText.h"

#include <QtTest>

#include <limits>

// The dBm text of a level, under a point and under a comma locale.
class TestDbmText : public QObject {
    Q_OBJECT

private slots:
    void levels_data();
    void levels();
    void emptyLevelCountsAsZero();
    void pointerHeightUsesSinglePrecision();
    void nonFiniteLevelGivesTextInsteadOfFailing();
};

void TestDbmText::levels_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("pointText");
    QTest::addColumn<QString>("commaText");

    QTest::newRow("0") << 0.0 << "-124.74 dBm"
                       << "-124,74 dBm";
    QTest::newRow("15, one decimal") << 15.0 << "-78.9 dBm"
                                     << "-78,9 dBm";
    // The rows fit 30 + (31 - level) x 3.056, with the product rounded to two decimals before the
    // sum. Here 9 x 3.056 = 27.504 becomes 27.5, so the text is -57.5 with no trailing zero;
    // rounding the sum would give the same here, but not in the tie rows.
    QTest::newRow("22") << 22.0 << "-57.5 dBm"
                        << "-57,5 dBm";
    QTest::newRow("30") << 30.0 << "-33.06 dBm"
                        << "-33,06 dBm";
    QTest::newRow("31, whole number") << 31.0 << "-30 dBm"
                                      << "-30 dBm";
    // 3.056 x 0.9375 = 2.865: a tie goes away from zero, on both sides of level 31.
    QTest::newRow("tie above zero") << 30.0625 << "-32.87 dBm"
                                    << "-32,87 dBm";
    // The product is -2.865, rounded to -2.87, and 30 - 2.87 = 27.13. Rounding the sum 27.135
    // instead would give 27.14, so this row pins the order of the two steps.
    QTest::newRow("tie below zero") << 31.9375 << "-27.13 dBm"
                                    << "-27,13 dBm";
    // Near 0 dBm the sum must not show binary noise: at most two decimals.
    QTest::newRow("just below 0 dBm") << 40.8 << "-0.05 dBm"
                                      << "-0,05 dBm";
    QTest::newRow("exactly 0 dBm") << 40.8168 << "-0 dBm"
                                   << "-0 dBm";
    // Above about 40.8 the sum turns negative and keeps its own sign after the leading one.
    QTest::newRow("sum just negative") << 40.82 << "--0.01 dBm"
                                       << "--0,01 dBm";
    QTest::newRow("sum negative") << 50.0 << "--28.06 dBm"
                                  << "--28,06 dBm";
    QTest::newRow("negative level") << -3.0 << "-133.9 dBm"
                                    << "-133,9 dBm";
}

void TestDbmText::levels()
{
    QFETCH(double, level);
    QFETCH(QString, pointText);
    QFETCH(QString, commaText);

    QCOMPARE(texte_dbm(level, QLocale::c()), pointText);
    QCOMPARE(texte_dbm(level, QLocale(QLocale::French)), commaText);
    QCOMPARE(texte_dbm(level, QLocale(QLocale::German)), commaText);
}

void TestDbmText::emptyLevelCountsAsZero()
{
    const Level never;
    // The expected side is computed, not typed in, so this test holds only the equality with level
    // 0; the text itself is pinned by the "0" row.
    QCOMPARE(texte_dbm(double(levelValue(never)), QLocale::c()), texte_dbm(0.0, QLocale::c()));
}

void TestDbmText::pointerHeightUsesSinglePrecision()
{
    // Pointer at height 3330 with the scale at 190.
    const float level = (7665.0f - 3330.0f) / 190.0f;
    QCOMPARE(texte_dbm(level, QLocale::c()), QStringLiteral("-55.01 dBm"));
    QCOMPARE(texte_dbm(level, QLocale(QLocale::French)), QStringLiteral("-55,01 dBm"));
    QCOMPARE(texte_dbm(40.8f, QLocale::c()), QStringLiteral("-0.05 dBm"));
}

void TestDbmText::nonFiniteLevelGivesTextInsteadOfFailing()
{
    const double values[] = {std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double value : values) {
        // Only the ending is checked, because the text for infinity or NaN is left open. The cast
        // to float keeps these values non-finite, so both argument types meet the same cases.
        QVERIFY(texte_dbm(value, QLocale::c()).endsWith(QStringLiteral(" dBm")));
        QVERIFY(texte_dbm(float(value), QLocale::c()).endsWith(QStringLiteral(" dBm")));
    }
}

QTEST_GUILESS_MAIN(TestDbmText)
#include "tst_dbm_text.moc"
