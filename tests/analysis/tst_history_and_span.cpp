#include "AnalysisModel.h"
#include "SweepFixtures.h"

#include <QRandomGenerator>
#include <QtTest>

// The history ring and the span statistics kept one sweep at a time.
class TestHistoryAndSpan : public QObject {
    Q_OBJECT

private:
    // The span's statistics counted afresh from the history, to hold the running ones against.
    static LevelStatistics recounted(const AnalysisModel& model)
    {
        LevelStatistics statistics;
        const SweepHistory& history = model.history();
        for (qsizetype i = 0; i < history.size(); ++i) {
            if (history.newest().timeMs - history.at(i).timeMs < spanLengthMs(model.span()))
                statistics.add(history.at(i));
        }
        return statistics;
    }

    static void compare(const LevelStatistics& running, const LevelStatistics& fresh)
    {
        QCOMPARE(running.sweepCount(), fresh.sweepCount());
        for (int threshold : {1, 17, 25}) {
            for (int k = kFirstChannel; k <= kLastChannel; ++k) {
                const ChannelSummary a = running.channel(k, threshold);
                const ChannelSummary b = fresh.channel(k, threshold);
                QCOMPARE(a.sweeps, b.sweeps);
                QCOMPARE(a.lowestLevel, b.lowestLevel);
                QCOMPARE(a.highestLevel, b.highestLevel);
                QCOMPARE(a.abovePercent, b.abovePercent);
            }
            for (std::size_t b = 0; b < allBands().size(); ++b) {
                QCOMPARE(running.band(b, threshold).sweeps, fresh.band(b, threshold).sweeps);
                QCOMPARE(running.band(b, threshold).occupancyPercent,
                         fresh.band(b, threshold).occupancyPercent);
                QCOMPARE(running.band(b, threshold).highestLevel,
                         fresh.band(b, threshold).highestLevel);
            }
        }
    }

private slots:
    void historyKeepsTheNewestAndTheirSerials()
    {
        SweepHistory history(3);
        for (int i = 0; i < 5; ++i)
            history.append(sweepOf({}, 1000 * i));
        QCOMPARE(history.size(), 3);
        QVERIFY(history.isFull());
        QCOMPARE(history.at(0).timeMs, qint64(2000));
        QCOMPARE(history.newest().timeMs, qint64(4000));
        QCOMPARE(history.firstSerial(), qint64(2));
        QCOMPARE(history.indexOfSerial(4), 2);
        QCOMPARE(history.indexOfSerial(1), -1); // dropped off
        QCOMPARE(history.indexOfSerial(5), -1); // not yet come
        QCOMPARE(history.firstIndexFrom(2500), 1);
        QCOMPARE(history.firstIndexFrom(0), 0);
        QCOMPARE(history.firstIndexFrom(9000), 3);
    }

    void historyTimesNeverGoBack()
    {
        SweepHistory history;
        history.append(sweepOf({}, 5000));
        history.append(sweepOf({}, 4000)); // the clock was set back
        history.append(sweepOf({}, 6000));
        QCOMPARE(history.at(1).timeMs, qint64(5000));
        QCOMPARE(history.at(2).timeMs, qint64(6000));
    }

    void historyOfAnHourFitsInEightMegabytes()
    {
        SweepHistory history;
        for (qsizetype i = 0; i < SweepHistory::kOneHourCapacity + 10; ++i)
            history.append(sweepOf({}, i * 65));
        QCOMPARE(history.size(), SweepHistory::kOneHourCapacity);
        QVERIFY(SweepHistory::kOneHourCapacity >= 54000);
        QVERIFY(history.memoryBytes() <= 8 * 1024 * 1024);
    }

    void sweepsLeaveTheSpanAsTimeGoesOn()
    {
        AnalysisModel model;
        for (int second : {0, 20, 40, 60, 80})
            model.addSweep(sweepOf("10=20", second * 1000));
        // 1 min back from 80 s: 40, 60 and 80 are in, 20 is exactly 1 min old and out.
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(3));
        QCOMPARE(model.spanFirstIndex(), 2);
        model.setSpan(SpanChoice::TenMinutes);
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(5));
        QCOMPARE(model.spanFirstIndex(), 0);
        model.setSpan(SpanChoice::OneMinute);
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(3));
        model.addSweep(sweepOf("10=20", 200000)); // a long pause empties the span but for it
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(1));
        QCOMPARE(model.spanFirstIndex(), 5);
    }

    // Random sweeps at random paces through a short history, with the span changing:
    // the running statistics always equal those counted afresh.
    void runningSpanEqualsARecount()
    {
        QRandomGenerator random(20261217);
        AnalysisModel model(400);
        qint64 timeMs = 0;
        for (int i = 0; i < 3000; ++i) {
            timeMs += random.bounded(i % 500 < 250 ? 70 : 900);
            Sweep sweep;
            sweep.timeMs = timeMs;
            const int first = random.bounded(1, 81);
            for (int k = first; k <= std::min(80, first + random.bounded(80)); ++k)
                sweep.setLevel(k, random.bounded(-9, 100));
            model.addSweep(sweep);
            if (i % 700 == 0)
                model.setSpan(kSpanChoices[std::size_t(random.bounded(3))]);
            if (i % 97 == 0)
                compare(model.spanStatistics(), recounted(model));
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after sweep %1").arg(i)));
        }
        compare(model.spanStatistics(), recounted(model));
    }

    void clearStartsOver()
    {
        AnalysisModel model;
        QStringList sender; // a steady one on channels 30 to 40, for 4 s
        for (int k = 30; k <= 40; ++k)
            sender << QStringLiteral("%1=22").arg(k);
        for (int i = 0; i < 60; ++i)
            model.addSweep(sweepOf(sender.join(QLatin1Char(' ')), 1000 + i * 66));
        QVERIFY(!model.sources().isEmpty());
        model.clear();
        QVERIFY(model.history().isEmpty());
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(0));
        QCOMPARE(model.holds().sweepCount(), qint64(0));
        QVERIFY(model.sources().isEmpty());
        model.addSweep(sweepOf("10=20", 500)); // an earlier time: a new source
        QCOMPARE(model.history().newest().timeMs, qint64(500));
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestHistoryAndSpan)
#include "tst_history_and_span.moc"
