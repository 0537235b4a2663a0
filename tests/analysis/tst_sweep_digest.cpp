/*
 * Feeds numbered sweeps into a SweepDigest and checks what its rows keep: the first time and the
 * highest level of the run they stand for. Once twice the requested rows are full, the next sweep
 * makes neighbours merge in pairs and doubles the sweeps per row. The second test checks that a
 * burst one sweep long comes through many such merges.
 */
#include "SweepDigest.h"

#include <QtTest>

// A night of sweeps in a few rows: bounded, in order, every burst kept.
class TestSweepDigest : public QObject {
    Q_OBJECT
private slots:
    void keepsAtMostTwiceTheRows_data();
    void keepsAtMostTwiceTheRows();
    void aSingleSweepBurstSurvives();
};

namespace {

// Sweep n: channel 1 at level n % 31 + 1, at time n seconds.
Sweep numbered(int n)
{
    Sweep sweep;
    sweep.timeMs = qint64(n) * 1000;
    sweep.setLevel(1, n % 31 + 1);
    return sweep;
}

} // namespace

void TestSweepDigest::keepsAtMostTwiceTheRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("sweeps");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("perRow");
    QTest::newRow("fewer than the rows") << 4 << 3 << 3 << 1;
    QTest::newRow("exactly twice the rows") << 4 << 8 << 8 << 1;
    // Eight rows are full when the ninth sweep comes: they merge into 4, and the ninth opens a
    // fifth.
    QTest::newRow("one more: pairs merge") << 4 << 9 << 5 << 2;
    QTest::newRow("an odd tail") << 4 << 15 << 8 << 2;
    // 64 a row would need 16 rows, over the 8 allowed; at 128, 1000 sweeps fill 7 rows and part of
    // an eighth.
    QTest::newRow("a long night") << 4 << 1000 << 8 << 128;
}

void TestSweepDigest::keepsAtMostTwiceTheRows()
{
    QFETCH(int, rows);
    QFETCH(int, sweeps);
    QFETCH(int, kept);
    QFETCH(int, perRow);
    SweepDigest digest(rows);
    for (int n = 0; n < sweeps; ++n)
        digest.add(numbered(n));
    QCOMPARE(digest.size(), qsizetype(kept));
    QCOMPARE(digest.sweepsPerRow(), qint64(perRow));
    // Each kept sweep: its run's first time and highest level.
    for (qsizetype i = 0; i < digest.size(); ++i) {
        const int first = int(i) * perRow;
        // The last run may be short: with 9 sweeps in pairs, row 4 starts at 8 and ends at 8, not
        // 9.
        const int last = std::min(first + perRow, sweeps) - 1;
        int highest = 0;
        for (int n = first; n <= last; ++n)
            highest = std::max(highest, n % 31 + 1);
        QCOMPARE(digest.at(i).timeMs, qint64(first) * 1000);
        QCOMPARE(digest.at(i).level(1), highest);
        QVERIFY(!digest.at(i).hasLevel(2));
    }
}

void TestSweepDigest::aSingleSweepBurstSurvives()
{
    // At most 6 rows: 5000 sweeps end at 1024 a row, and sweep 3777 falls in the fourth, among
    // quiet ones.
    SweepDigest digest(3);
    for (int n = 0; n < 5000; ++n) {
        Sweep sweep;
        sweep.timeMs = n;
        sweep.setLevel(40, n == 3777 ? 30 : 2);
        digest.add(sweep);
    }
    int bursts = 0;
    for (qsizetype i = 0; i < digest.size(); ++i)
        bursts += digest.at(i).level(40) == 30 ? 1 : 0;
    // Exactly one: a merge may neither lose the burst nor spread it to a neighbouring row.
    QCOMPARE(bursts, 1);
}

QTEST_APPLESS_MAIN(TestSweepDigest)
#include "tst_sweep_digest.moc"
