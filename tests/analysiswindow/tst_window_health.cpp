/*
 * Checks how the running totals of a LinkHealth become the rates, quiet time and hint of a
 * HealthReport, and how the window words them in French. A test adds bytes, frame lines and shown
 * frames to the totals, then hands them to HealthWatch::sample with a time of its choosing;
 * setConnected comes first and marks where the link opened. The later tests go through an
 * AnalysisWindow and read its labels instead. Times are invented, so a minute of silence takes no
 * real waiting.
 */
#include "AnalysisWindow.h"
#include "HealthWatch.h"
#include "LinkHealth.h"
#include "WindowFixtures.h"

#include <QLabel>
#include <QtTest>

namespace {

inline constexpr qint64 kConnectedAt = 1'797'516'000'000; // ms since 1970, as the counters'
const QByteArray kFrame = frameLineOf(sweepOf(QString()));

} // namespace

// The link's health: rates from the counters, and the hint an open link without frames
// deserves, with a clock the test sets.
class TestWindowHealth : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { useTestSettings(); }

    void hintsOfAQuietLink_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<qint64>("bytesAfterConnecting");
        QTest::addColumn<qint64>("lastFrameAfterMs"); // -1: no frame since connecting
        QTest::addColumn<qint64>("sampleAfterMs");
        QTest::addColumn<int>("hint");
        // Silence since the last frame, or since connecting if there was none: a frame at 4000
        // sampled at 10000 gives 6000. A closed link stays at 0.
        QTest::addColumn<qint64>("quietMs");

        const int none = int(LinkHint::None);
        const int noFrame = int(LinkHint::NoFrame);
        const int bytes = int(LinkHint::BytesWithoutFrames);
        QTest::newRow("frames coming") << true << 0ll << 9900ll << 10000ll << none << 100ll;
        // The limit is inclusive: 4999 ms of silence give no hint, 5000 ms do.
        QTest::newRow("nothing yet, just under 5 s")
            << true << 0ll << -1ll << 4999ll << none << 4999ll;
        QTest::newRow("nothing for 5 s") << true << 0ll << -1ll << 5000ll << noFrame << 5000ll;
        QTest::newRow("frames stopped 6 s ago")
            << true << 0ll << 4000ll << 10000ll << noFrame << 6000ll;
        QTest::newRow("bytes but no frame") << true << 2000ll << -1ll << 6000ll << bytes << 6000ll;
        // A few stray bytes are not a flow of data: 200 after the last frame leave the hint at
        // NoFrame, while 3000 in the next row turn it into BytesWithoutFrames.
        QTest::newRow("a cut frame's bytes after the last")
            << true << 200ll << 1000ll << 7000ll << noFrame << 6000ll;
        QTest::newRow("bytes after the frames stopped")
            << true << 3000ll << 1000ll << 7000ll << bytes << 6000ll;
        QTest::newRow("closed link") << false << 2000ll << -1ll << 60000ll << none << 0ll;
    }

    void hintsOfAQuietLink()
    {
        QFETCH(bool, connected);
        QFETCH(qint64, bytesAfterConnecting);
        QFETCH(qint64, lastFrameAfterMs);
        QFETCH(qint64, sampleAfterMs);
        QFETCH(int, hint);
        QFETCH(qint64, quietMs);

        LinkHealth counts;
        // Counted before setConnected, so neither may weigh on the new session. With these bytes
        // included, "nothing for 5 s" would hint at bytes without frames; measured from the old
        // frame, its quiet time would be 65000.
        counts.countBytes(5000); // an earlier session's
        counts.countFrameLine(kFrame, kConnectedAt - 60000);
        HealthWatch watch;
        watch.setConnected(connected, counts, kConnectedAt);
        if (lastFrameAfterMs >= 0) {
            counts.countBytes(kFrame.size());
            counts.countFrameLine(kFrame, kConnectedAt + lastFrameAfterMs);
            // Sampled at the frame's own time, so the watch sees the byte total as it stood then
            // and can tell the bytes added below from the frame's.
            watch.sample(counts, kConnectedAt + lastFrameAfterMs);
        }
        counts.countBytes(bytesAfterConnecting);
        const HealthReport report = watch.sample(counts, kConnectedAt + sampleAfterMs);
        QCOMPARE(int(report.hint), hint);
        QCOMPARE(report.quietMs, quietMs);
        QCOMPARE(report.connected, connected);
    }

    void ratesOverEachSecond()
    {
        LinkHealth counts;
        HealthWatch watch;
        watch.setConnected(true, counts, kConnectedAt);
        // No time has passed since connecting, so there is no rate yet, rather than a rate of
        // zero.
        QVERIFY(!watch.sample(counts, kConnectedAt).framesPerSecond);
        qint64 now = kConnectedAt;
        for (int i = 0; i < 30; ++i) { // 15 frame lines a second, every other one shown
            // Whole division gives 66 ms: 30 steps end at 1980, and the sample at 2000 finds the
            // last frame 20 ms old.
            now += 1000 / 15;
            // Damaged at i = 0, 10 and 20, hence the 3 expected below; these lines still count
            // towards the 15 a second.
            counts.countFrameLine(i % 10 == 0 ? "nbr:1-80;xx" : kFrame, now);
            if (i % 2 == 0)
                counts.countFrameShown();
            watch.sample(counts, now);
        }
        const HealthReport report = watch.sample(counts, kConnectedAt + 2000);
        QVERIFY(report.framesPerSecond);
        QCOMPARE(qRound(*report.framesPerSecond), 15);
        // Half the lines are shown, 7.5 a second; doubling before rounding keeps the half from
        // being rounded away.
        QCOMPARE(qRound(*report.shownPerSecond * 2), 15);
        QCOMPARE(report.damagedFrames, 3);
        QCOMPARE(report.sinceLastFrameMs, 2000 - 30 * (1000 / 15));
    }

    void damagedFramesAreCountedInFrench_data()
    {
        QTest::addColumn<int>("damaged");
        QTest::addColumn<QString>("words");
        // French keeps the singular for zero. The comma belongs to the match: without it, "0
        // abîmée" would also be found in "0 abîmées".
        QTest::newRow("none") << 0 << "0 abîmée,";
        QTest::newRow("one") << 1 << "1 abîmée,";
        QTest::newRow("two") << 2 << "2 abîmées,";
    }

    void damagedFramesAreCountedInFrench()
    {
        QFETCH(int, damaged);
        QFETCH(QString, words);
        AnalysisModel live;
        LinkHealth counts;
        for (int i = 0; i < damaged; ++i)
            counts.countFrameLine("nbr:1-80;xx", kConnectedAt);
        // Built after the counting, since the label is read with no refresh in between.
        AnalysisWindow window(live, counts);
        const QString counters =
            window.findChild<QLabel*>(QStringLiteral("healthCounters"))->text();
        QVERIFY2(counters.contains(words), qPrintable(counters));
    }

    void theWindowTellsWhatToCheck_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("nothing comes")
            << 0ll << QStringList{"Aucune trame depuis 6", "port", "alimentée", "38400 bit/s"};
        QTest::newRow("bytes without frames")
            << 4000ll << QStringList{"octets", "vitesse", "38400 bit/s", "port"};
    }

    void theWindowTellsWhatToCheck()
    {
        QFETCH(qint64, bytes);
        QFETCH(QStringList, words);
        AnalysisModel live;
        LinkHealth counts;
        AnalysisWindow window(live, counts);
        qint64 now = kConnectedAt;
        // Set before the link opens, so that the opening is timed by this clock; the capture by
        // reference lets later changes of `now` move it.
        window.setClock([&now] { return now; });
        window.setLinkState(true);
        auto* health = window.findChild<HealthLine*>(QStringLiteral("health"));
        auto* hint = window.findChild<QLabel*>(QStringLiteral("healthHint"));
        // The window is never shown, so isVisible() would be false either way; isHidden() tells
        // the label's own state.
        QVERIFY(hint->isHidden());

        counts.countBytes(bytes);
        now += 6000;
        health->refresh();
        QVERIFY(!hint->isHidden());
        for (const QString& word : words)
            QVERIFY2(hint->text().contains(word), qPrintable(hint->text()));

        // A single frame line ends the silence, so the hint goes at the next refresh.
        counts.countFrameLine(kFrame, now); // the board is back
        health->refresh();
        QVERIFY(hint->isHidden());
    }
};

QTEST_MAIN(TestWindowHealth)
#include "tst_window_health.moc"
