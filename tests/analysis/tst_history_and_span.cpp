#include "AnalysisModel.h"
#include "StatisticsCompare.h"
#include "SweepFixtures.h"

#include <QRandomGenerator>
#include <QtTest>

// The history ring and the span statistics kept one sweep at a time.
class TestHistoryAndSpan : public QObject {
    Q_OBJECT

private:
    // The sweeps of the history from `floorMs` on that are less than the span's length older
    // than the model's now, counted afresh, to hold the running statistics against.
    static LevelStatistics recounted(const AnalysisModel& model, qint64 floorMs = 0)
    {
        LevelStatistics statistics;
        const SweepHistory& history = model.history();
        for (qsizetype i = 0; i < history.size(); ++i) {
            const qint64 timeMs = history.at(i).timeMs;
            if (model.nowMs() - timeMs < spanLengthMs(model.span()) && timeMs >= floorMs)
                statistics.add(history.at(i));
        }
        return statistics;
    }

    static qint64 secondsOf(const QList<Sweep>& sweeps, qsizetype index)
    {
        return sweeps[index].timeMs / 1000;
    }

private slots:
    void historyKeepsTheNewestAndTheirSerials()
    {
        SweepHistory history(3);
        for (int i = 0; i < 5; ++i)
            history.append(sweepOf({}, 1000 * i));
        QCOMPARE(history.size(), 3);
        QCOMPARE(history.at(0).timeMs, qint64(2000));
        QCOMPARE(history.newest().timeMs, qint64(4000));
        QCOMPARE(history.firstSerial(), qint64(2));
        QCOMPARE(history.indexOfSerial(4), 2);
        QCOMPARE(history.indexOfSerial(1), -1); // dropped off
        QCOMPARE(history.indexOfSerial(5), -1); // not yet come
        QCOMPARE(firstIndexFrom(history, 2500), 1);
        QCOMPARE(firstIndexFrom(history, 0), 0);
        QCOMPARE(firstIndexFrom(history, 9000), 3);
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

    // At every pace up to the line's, an hour and its margin are kept, and no more; faster,
    // the count bounds the memory.
    void historyKeepsAnHourAtAnyPace_data()
    {
        QTest::addColumn<double>("perSecond");
        QTest::addColumn<qint64>("keptMs"); // from the oldest to the newest
        QTest::addColumn<bool>("full");     // the count bounds it, not the time
        const qint64 keep = SweepHistory::kKeepMs;
        QTest::newRow("5 frames/s") << 5.0 << keep << false;
        QTest::newRow("7 frames/s") << 7.0 << keep << false;
        QTest::newRow("10 frames/s") << 10.0 << keep << false;
        QTest::newRow("the line's rate, 15.4 frames/s") << 15.4 << keep << false;
        QTest::newRow("a flood of 50 frames/s")
            << 50.0 << qint64((SweepHistory::kCapacity - 1) * 20) << true;
    }

    void historyKeepsAnHourAtAnyPace()
    {
        QFETCH(double, perSecond);
        QFETCH(qint64, keptMs);
        QFETCH(bool, full);
        SweepHistory history;
        // Two hours; an exact period in ms keeps the arithmetic exact.
        const qint64 periodMs = qRound64(1000.0 / perSecond);
        qint64 departures = 0;
        for (qint64 timeMs = 0; timeMs <= 2 * 3600 * 1000; timeMs += periodMs) {
            const QList<Sweep> departed = history.append(sweepOf({}, timeMs));
            departures += departed.size();
            QVERIFY(departed.size() <= 1); // a steady pace lets go of one at a time
        }
        QVERIFY(history.newest().timeMs - history.at(0).timeMs >= qMin(keptMs, 3600 * 1000));
        QVERIFY(history.newest().timeMs - history.at(0).timeMs <= keptMs);
        QCOMPARE(history.size() == SweepHistory::kCapacity, full);
        QCOMPARE(history.firstSerial(), departures);
        QVERIFY(history.memoryBytes() <= qint64(SweepHistory::kCapacity * sizeof(Sweep)));
        QVERIFY(history.memoryBytes() <= 6 * 1024 * 1024);
    }

    // The append tells what it let go, oldest first, so that nobody has to ask beforehand.
    void appendReturnsWhatItLetGo()
    {
        SweepHistory history(3, 10000);
        QVERIFY(history.append(sweepOf("1=11", 0)).isEmpty());
        QVERIFY(history.append(sweepOf("1=12", 1000)).isEmpty());
        QVERIFY(history.append(sweepOf("1=13", 2000)).isEmpty());
        QList<Sweep> departed = history.append(sweepOf("1=14", 3000)); // full
        QCOMPARE(departed.size(), 1);
        QCOMPARE(departed[0].level(1), 11);
        departed = history.append(sweepOf("1=15", 12500)); // 1 and 2 s are too old now
        QCOMPARE(departed.size(), 2);
        QCOMPARE(secondsOf(departed, 0), qint64(1));
        QCOMPARE(secondsOf(departed, 1), qint64(2));
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.firstSerial(), qint64(3));
        departed = history.append(sweepOf("1=16", 60000)); // after a long pause, all but it
        QCOMPARE(departed.size(), 2);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.newest().level(1), 16);
        QCOMPARE(history.indexOfSerial(5), 0);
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

    // The clock moves the span on when no sweep comes: the numbers cover the same minute as the
    // waterfall, which shows the silence.
    void theClockMovesTheSpanOn()
    {
        AnalysisModel model;
        for (int second = 0; second < 30; ++second)
            model.addSweep(sweepOf("10=20", second * 1000));
        model.moveTo(70 * 1000); // silent since 29 s: 11 to 29 s are still in the last minute
        QCOMPARE(model.nowMs(), qint64(70 * 1000));
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(19));
        QCOMPARE(model.holds().sweepCount(), qint64(19));
        QCOMPARE(model.spanFirstIndex(), 11);
        model.moveTo(50 * 1000); // never back
        QCOMPARE(model.nowMs(), qint64(70 * 1000));
        model.moveTo(89 * 1000 + 1);
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(0));
        QCOMPARE(model.holds().sweepCount(), qint64(0));
        QCOMPARE(model.spanFirstIndex(), 30);
        QVERIFY(model.sourcesInSpan().isEmpty());
        model.setSpan(SpanChoice::TenMinutes); // the longer span takes them back
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(30));
        QCOMPARE(model.holds().sweepCount(), qint64(30));
        // A sweep stamped before the clock (it came during the tick) still counts.
        model.addSweep(sweepOf("10=20", 89 * 1000));
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(31));
        QCOMPARE(model.nowMs(), qint64(89 * 1000 + 1));
    }

    // The holds are the span's since the last reset: a reset starts them afresh, and neither a
    // longer span nor time takes them back before it.
    void holdsCoverTheSpanSinceTheReset()
    {
        AnalysisModel model;
        for (int second = 0; second < 40; ++second)
            model.addSweep(sweepOf(second == 5 ? "10=30" : "10=20", second * 1000));
        QCOMPARE(model.holds().channel(10, 17).highestLevel, 30);
        model.resetHolds();
        QCOMPARE(model.holds().sweepCount(), qint64(0));
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(40)); // the table keeps its minute
        for (int second = 40; second < 50; ++second)
            model.addSweep(sweepOf("10=22", second * 1000));
        QCOMPARE(model.holds().sweepCount(), qint64(10));
        QCOMPARE(model.holds().channel(10, 17).highestLevel, 22);
        model.setSpan(SpanChoice::OneHour);
        QCOMPARE(model.holds().sweepCount(), qint64(10));
        QCOMPARE(model.spanStatistics().sweepCount(), qint64(50));
        model.setSpan(SpanChoice::OneMinute);
        model.moveTo(105 * 1000); // the span leaves the sweeps before 45 s
        QCOMPARE(model.holds().sweepCount(), qint64(4));
        QCOMPARE(model.holds().channel(10, 17).lowestLevel, 22);
        // Without a reset, a burst stays in the max hold as long as it is in the span.
        AnalysisModel unreset;
        unreset.addSweep(sweepOf("10=30", 0));
        unreset.addSweep(sweepOf("10=20", 59999));
        QCOMPARE(unreset.holds().channel(10, 17).highestLevel, 30);
        unreset.moveTo(60000);
        QCOMPARE(unreset.holds().channel(10, 17).highestLevel, 20);
    }

    // The clock and the end of a file end the sources: a finished file has none on the air.
    void sourcesEndWithTheClockAndTheFile()
    {
        constexpr qint64 kLastMs = 30000;
        const auto carrier = [](AnalysisModel& model) {
            for (qint64 timeMs = 200; timeMs <= kLastMs; timeMs += 200)
                model.addSweep(sweepOf("60=25 61=25", timeMs));
        };
        AnalysisModel live;
        carrier(live);
        QCOMPARE(live.sources().size(), 1);
        QVERIFY(live.sources().constFirst().ongoing);
        live.moveTo(kLastMs + 1000);
        QVERIFY(live.sources().constFirst().ongoing);
        live.moveTo(kLastMs + 60000); // silent for a minute: over
        QCOMPARE(live.sources().size(), 1);
        QVERIFY(!live.sources().constFirst().ongoing);
        QCOMPARE(live.sources().constFirst().lastSeenMs, kLastMs);

        AnalysisModel file;
        carrier(file);
        file.finish();
        QVERIFY(file.isFinished());
        QVERIFY(!file.sources().constFirst().ongoing);
        file.setThreshold(20); // found again over the history, still finished
        QCOMPARE(file.sources().size(), 1);
        QVERIFY(!file.sources().constFirst().ongoing);
        QCOMPARE(file.sources().constFirst().lastSeenMs, kLastMs);
    }

    // Random sweeps at random paces through a short history, with the span changing, the clock
    // moving on and the holds reset: the running statistics always equal those counted afresh.
    void runningSpanEqualsARecount()
    {
        QRandomGenerator random(20261217);
        AnalysisModel model(400);
        qint64 timeMs = 0;
        qint64 resetMs = 0;
        for (int i = 0; i < 3000; ++i) {
            timeMs += 1 + random.bounded(i % 500 < 250 ? 70 : 900);
            Sweep sweep;
            sweep.timeMs = timeMs;
            const int first = random.bounded(1, 81);
            for (int k = first; k <= std::min(80, first + random.bounded(80)); ++k)
                sweep.setLevel(k, random.bounded(-9, 100));
            model.addSweep(sweep);
            if (i % 700 == 0)
                model.setSpan(kSpanChoices[std::size_t(random.bounded(3))]);
            if (i % 300 == 150) {
                timeMs += random.bounded(120000); // silence, the clock going on
                model.moveTo(timeMs);
            }
            if (i % 1100 == 500) {
                model.resetHolds();
                resetMs = timeMs + 1; // only later sweeps (times are apart here)
            }
            if (i % 97 == 0) {
                compareStatistics(model.spanStatistics(), recounted(model));
                compareStatistics(model.holds(), recounted(model, resetMs));
            }
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after sweep %1").arg(i)));
        }
        compareStatistics(model.spanStatistics(), recounted(model));
        compareStatistics(model.holds(), recounted(model, resetMs));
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
