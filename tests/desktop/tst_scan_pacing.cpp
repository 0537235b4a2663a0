/*
 * Replays a short history of requests and answers into a ScanPacing and checks whether it allows a
 * request at a given moment. Times are passed in as arguments, so nothing here waits or reads a
 * clock. The tables use seconds, and the test multiplies them by 1000 for the calls.
 */
#include "ScanPacing.h"

#include <QTest>

namespace {

// What happens to a device's pacing, in order, at a time in seconds.
struct Step {
    enum Kind { Request, Accept, Refuse } kind;
    qint64 atS;
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(std::optional<qint64>)

// When a Wi-Fi device is asked for a new scan: not while its last scan is fresh, not twice
// within the shortest gap, and after a refusal only once a growing wait has passed.
class ScanPacingTest : public QObject {
    Q_OBJECT

private slots:
    void mayRequest_data();
    void mayRequest();
};

void ScanPacingTest::mayRequest_data()
{
    QTest::addColumn<QList<Step>>("history");
    QTest::addColumn<std::optional<qint64>>("lastScanS"); // as the device tells
    QTest::addColumn<qint64>("nowS");
    QTest::addColumn<bool>("asks");

    // Empty: the device knows of no scan.
    const std::optional<qint64> never;
    QTest::newRow("first time, never scanned") << QList<Step>{} << never << qint64(100) << true;
    QTest::newRow("scanned 5 s ago, by anyone")
        << QList<Step>{} << std::optional<qint64>(95) << qint64(100) << false;
    QTest::newRow("scanned 24 s ago")
        << QList<Step>{} << std::optional<qint64>(76) << qint64(100) << false;
    // The bound is inclusive: 24 s is still too fresh, 25 s is enough.
    QTest::newRow("scanned 25 s ago")
        << QList<Step>{} << std::optional<qint64>(75) << qint64(100) << true;
    // The request itself counts, even though the device has no scan to show for it.
    QTest::newRow("asked 10 s ago, no scan seen yet")
        << QList<Step>{{Step::Request, 90}, {Step::Accept, 90}} << never << qint64(100) << false;
    QTest::newRow("asked 30 s ago, at the next refresh")
        << QList<Step>{{Step::Request, 70}, {Step::Accept, 70}} << std::optional<qint64>(72)
        << qint64(100) << true;
    QTest::newRow("refused 30 s ago: waits a minute")
        << QList<Step>{{Step::Request, 70}, {Step::Refuse, 70}} << never << qint64(100) << false;
    // Exactly 60 s after the refusal is late enough.
    QTest::newRow("refused 60 s ago: asks again")
        << QList<Step>{{Step::Request, 40}, {Step::Refuse, 40}} << never << qint64(100) << true;
    // The second wait is 120 s and runs from the second refusal at 60, so it ends at 180; 170 is
    // too early.
    QTest::newRow("refused twice: the wait doubles") << QList<Step>{{Step::Request, 0},
                                                                    {Step::Refuse, 0},
                                                                    {Step::Request, 60},
                                                                    {Step::Refuse, 60}}
                                                     << never << qint64(170) << false;
    QTest::newRow("refused twice, two minutes on") << QList<Step>{{Step::Request, 0},
                                                                  {Step::Refuse, 0},
                                                                  {Step::Request, 60},
                                                                  {Step::Refuse, 60}}
                                                   << never << qint64(180) << true;
    QList<Step> refusals;
    // Each pass adds two steps, so 20 steps are ten refusals, at 0 to 9000 s.
    for (qint64 at = 0; refusals.size() < 20; at += 1000)
        refusals << Step{Step::Request, at} << Step{Step::Refuse, at};
    // Doubling from 60 s without a bound would give 30720 s after the tenth refusal; 900 s must
    // do.
    QTest::newRow("the wait stops growing at 15 min")
        << refusals << never << qint64(9000 + 900) << true;
    // Only 30 s have passed since the accepted request, less than any wait after a refusal.
    QTest::newRow("accepted after a refusal: back to the plain pace")
        << QList<Step>{{Step::Request, 0},
                       {Step::Refuse, 0},
                       {Step::Request, 60},
                       {Step::Accept, 60}}
        << never << qint64(90) << true;
}

void ScanPacingTest::mayRequest()
{
    QFETCH(QList<Step>, history);
    QFETCH(std::optional<qint64>, lastScanS);
    QFETCH(qint64, nowS);
    QFETCH(bool, asks);

    // Each row starts with a new object, so no refusals carry over.
    ScanPacing pacing;
    for (const Step& step : history) {
        switch (step.kind) {
        case Step::Request:
            pacing.requested(step.atS * 1000);
            break;
        case Step::Accept:
            pacing.accepted();
            break;
        case Step::Refuse:
            pacing.refused(step.atS * 1000);
            break;
        }
    }
    // An unknown scan time must stay empty; 0 would mean a scan at time zero.
    const auto lastScanMs = lastScanS ? std::optional<qint64>(*lastScanS * 1000) : std::nullopt;
    QCOMPARE(pacing.mayRequest(nowS * 1000, lastScanMs), asks);
}

// Without timers or signals, no application object is needed.
QTEST_APPLESS_MAIN(ScanPacingTest)
#include "tst_scan_pacing.moc"
