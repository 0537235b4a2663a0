#include "RecordingPlayer.h"
#include "StatisticsCompare.h"
#include "SweepFixtures.h"

#include <QtTest>

#include <cmath>

namespace {

// A recording at `perSecond` sweeps a second: bursts on channels 30 to 32 for 4 s every 20 s
// over a floor of 4, and a silence of 30 s in its middle.
std::vector<Sweep> recording(qint64 lengthMs, double perSecond)
{
    const qint64 startMs = QDateTime(QDate(2026, 12, 18), QTime(1, 0)).toMSecsSinceEpoch();
    std::vector<Sweep> sweeps;
    for (qint64 n = 0;; ++n) {
        const qint64 ms = std::llround(n * 1000 / perSecond);
        if (ms > lengthMs)
            break;
        if (ms >= lengthMs / 2 && ms < lengthMs / 2 + 30000)
            continue;
        const bool burst = ms % 20000 < 4000;
        sweeps.push_back(
            sweepOf(burst ? QStringLiteral("30=28 31=27 32=%1").arg(20 + n % 9) : QString(),
                    startMs + ms, 4 + int(n % 3)));
    }
    return sweeps;
}

// The same span, holds and sources.
void compare(const AnalysisModel& actual, const AnalysisModel& expected)
{
    QCOMPARE(actual.nowMs(), expected.nowMs());
    QCOMPARE(actual.history().size(), expected.history().size());
    compareStatistics(actual.spanStatistics(), expected.spanStatistics());
    compareStatistics(actual.holds(), expected.holds());
    const QList<Source> a = actual.sourcesInSpan();
    const QList<Source> e = expected.sourcesInSpan();
    QCOMPARE(a.size(), e.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QCOMPARE(a[i].kind, e[i].kind);
        QCOMPARE(a[i].firstSeenMs, e[i].firstSeenMs);
        QCOMPARE(a[i].lastSeenMs, e[i].lastSeenMs);
        QCOMPARE(a[i].peakLevel, e[i].peakLevel);
        QCOMPARE(a[i].ongoing, e[i].ongoing);
    }
}

// A model that read the sweeps up to a time, as a file read that far would be.
void readInto(AnalysisModel& model, const std::vector<Sweep>& sweeps, qint64 untilMs)
{
    for (const Sweep& sweep : sweeps) {
        if (sweep.timeMs <= untilMs)
            model.addSweep(sweep);
    }
    model.moveTo(untilMs);
}

} // namespace

// A recording played as it was received: the model ends as a direct read leaves it, pauses
// hold it, and a seek gives the model of that moment.
class TestRecordingPlayer : public QObject {
    Q_OBJECT
private slots:
    void playingEndsAsADirectRead_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("budget"); // sweeps a tick
        QTest::addColumn<double>("perSecond");
        QTest::newRow("×1") << 1 << 1000 << 5.0;
        QTest::newRow("×10") << 10 << 1000 << 5.0;
        QTest::newRow("×60 at the line's rate") << 60 << 1000 << 15.4;
        QTest::newRow("×60, catching up a few sweeps a tick") << 60 << 3 << 15.4;
    }

    void playingEndsAsADirectRead()
    {
        QFETCH(int, speed);
        QFETCH(int, budget);
        QFETCH(double, perSecond);
        const std::vector<Sweep> sweeps = recording(4 * 60 * 1000, perSecond);
        AnalysisModel direct;
        readInto(direct, sweeps, sweeps.back().timeMs);
        direct.finish();
        AnalysisModel played;
        readInto(played, sweeps, sweeps.back().timeMs);
        played.finish();

        RecordingPlayer player(sweeps, played);
        QCOMPARE(player.positionMs(), sweeps.back().timeMs);
        player.setSpeed(speed, 0);
        player.play(0); // from the end: from the start again
        QCOMPARE(player.positionMs(), sweeps.front().timeMs);
        QCOMPARE(played.history().size(), 1);
        qint64 clockMs = 0;
        qsizetype added = 0;
        while (player.isPlaying() && clockMs < 3600 * 1000) {
            clockMs += 40;
            const qsizetype taken = player.tick(clockMs, budget);
            QVERIFY(taken <= budget);
            added += taken;
        }
        QVERIFY(player.atEnd());
        QCOMPARE(added, qsizetype(sweeps.size()) - 1);
        // Its time was the file's at the asked pace (catching up may only take longer).
        const qint64 lengthMs = sweeps.back().timeMs - sweeps.front().timeMs;
        QVERIFY(clockMs >= lengthMs / speed);
        if (budget > 100)
            QVERIFY(clockMs <= lengthMs / speed + 40);
        compare(played, direct);
        QVERIFY(played.isFinished());
    }

    void aPauseHoldsTheModel()
    {
        const std::vector<Sweep> sweeps = recording(60 * 1000, 5.0);
        AnalysisModel model;
        readInto(model, sweeps, sweeps.back().timeMs);
        RecordingPlayer player(sweeps, model);
        player.setSpeed(10, 0);
        player.play(0);
        player.tick(1000, 1000); // 10 s of the file
        const qint64 at = player.positionMs();
        QCOMPARE(at, sweeps.front().timeMs + 10000);
        player.pause(1500); // 5 s more
        QCOMPARE(player.positionMs(), at + 5000);
        const qsizetype kept = model.history().size();
        QCOMPARE(player.tick(60000, 1000), 0); // a minute paused
        QCOMPARE(model.history().size(), kept);
        player.play(60000);
        player.tick(60100, 1000); // 1 s of the file on from the pause
        QCOMPARE(player.positionMs(), at + 6000);
        AnalysisModel direct;
        readInto(direct, sweeps, at + 6000);
        compare(model, direct);
    }

    void aSeekGivesTheModelOfThatMoment_data()
    {
        QTest::addColumn<qint64>("atMs"); // from the file's start
        QTest::newRow("the start") << qint64(0);
        QTest::newRow("in the first hour") << qint64(25 * 60 * 1000 + 333);
        QTest::newRow("in the silence") << qint64(60 * 60 * 1000 + 10000);
        QTest::newRow("late: only the hour before is read again") << qint64(110 * 60 * 1000 + 1234);
        QTest::newRow("past the end") << qint64(5 * 3600 * 1000);
    }

    void aSeekGivesTheModelOfThatMoment()
    {
        QFETCH(qint64, atMs);
        const std::vector<Sweep> sweeps = recording(2 * 3600 * 1000, 1.0);
        AnalysisModel model;
        readInto(model, sweeps, sweeps.back().timeMs);
        model.setSpan(SpanChoice::OneHour);
        RecordingPlayer player(sweeps, model);
        const qint64 timeMs = std::min(sweeps.front().timeMs + atMs, sweeps.back().timeMs);
        player.seek(timeMs, 0);
        QCOMPARE(player.positionMs(), timeMs);
        AnalysisModel direct;
        direct.setSpan(SpanChoice::OneHour);
        readInto(direct, sweeps, timeMs);
        if (player.atEnd())
            direct.finish();
        compare(model, direct);
    }
};

QTEST_GUILESS_MAIN(TestRecordingPlayer)
#include "tst_recording_player.moc"
