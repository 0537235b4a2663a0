#include "LinePace.h"

#include <QtTest>

// The writer's pace: never faster than the line, as fast as the line when kept busy.
class TestBoardPace : public QObject {
    Q_OBJECT

private:
    static constexpr qint64 kNsPerSecond = 1'000'000'000;

    // Writes everything it may at each wake, waking every wakeNs, for one busy second.
    // Checks at each wake that the bytes so far never exceed the line's pace since the start.
    static qint64 busySecond(qint64 wakeNs, qint64 startNs)
    {
        LinePace pace;
        pace.busyFrom(startNs);
        qint64 total = 0;
        for (qint64 now = startNs; now < startNs + kNsPerSecond; now += wakeNs) {
            const qint64 allowed = pace.allowance(now);
            pace.wrote(allowed);
            total += allowed;
            const qint64 limit = (now - startNs) * kLineBytesPerSecond / kNsPerSecond + 1;
            if (total > limit)
                return -1;
        }
        return total;
    }

private slots:
    void keepsToTheLineWhateverTheWakeInterval_data()
    {
        QTest::addColumn<qint64>("wakeNs");
        QTest::newRow("0.1 ms") << qint64(100'000);
        QTest::newRow("byte time") << qint64(260'417);
        QTest::newRow("4 ms") << qint64(4'000'000);
        QTest::newRow("7.3 ms") << qint64(7'300'000);
    }

    void keepsToTheLineWhateverTheWakeInterval()
    {
        QFETCH(qint64, wakeNs);
        const qint64 total = busySecond(wakeNs, 5 * kNsPerSecond);
        QVERIFY2(total >= 0, "wrote faster than the line");
        // Kept busy, it uses the line: one second carries close to 3840 bytes.
        QVERIFY2(total >= kLineBytesPerSecond - 2 * wakeNs * kLineBytesPerSecond / kNsPerSecond - 2,
                 qPrintable(QString::number(total)));
    }

    void firstByteGoesAtOnceThenOneByteTime()
    {
        LinePace pace;
        pace.busyFrom(1000);
        QCOMPARE(pace.allowance(1000), 1);
        pace.wrote(1);
        QCOMPARE(pace.allowance(1000), 0);
        const qint64 wait = pace.waitNs(1000);
        QVERIFY(wait >= kNsPerSecond / kLineBytesPerSecond);
        QVERIFY(wait <= kNsPerSecond / kLineBytesPerSecond + 1);
        QCOMPARE(pace.allowance(1000 + wait), 1);
    }

    void idleLineEarnsNoCredit()
    {
        LinePace pace;
        pace.busyFrom(0);
        pace.wrote(pace.allowance(0));
        // Ten seconds later a new spell begins with a single byte, not ten seconds' worth.
        pace.busyFrom(10 * kNsPerSecond);
        QCOMPARE(pace.allowance(10 * kNsPerSecond), 1);
    }

    void busyLineKeepsItsSpell()
    {
        LinePace pace;
        pace.busyFrom(0);
        pace.wrote(pace.allowance(0));
        // Asking again while bytes are still on the line changes nothing.
        pace.busyFrom(100);
        QCOMPARE(pace.allowance(100), 0);
    }

    void lateWakeCatchesUpOnlyALittle()
    {
        LinePace pace;
        pace.busyFrom(0);
        pace.wrote(pace.allowance(0));
        const qint64 allowed = pace.allowance(kNsPerSecond / 2);
        QCOMPARE(allowed, kMostBytesAtOnce);
        pace.wrote(allowed);
        QCOMPARE(pace.allowance(kNsPerSecond / 2), 0);
    }
};

QTEST_GUILESS_MAIN(TestBoardPace)
#include "tst_board_pace.moc"
