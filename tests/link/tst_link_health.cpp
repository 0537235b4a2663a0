/*
 * Feeds LinkHealth frame lines with made-up arrival times and compares the line count, the damaged
 * count and the time of the last line with the figures in the data row. Parsing is part of what is
 * tested, since LinkHealth gets the raw line and judges for itself whether it is damaged.
 */
#include "LinkHealth.h"

#include <QTest>

#include <optional>

namespace {

// A frame line and its time of arrival. The test supplies the time, so the results do not depend
// on a clock.
struct Arrival {
    QByteArray line;
    qint64 at = 0;
};

const QByteArray kGood = "nbr:1-2;05;07";
const QByteArray kDamaged = "nbr:1-3;05;07"; // one field short

} // namespace

// The link's figures as frame lines come: every line counts, a damaged one as well.
class LinkHealthTest : public QObject {
    Q_OBJECT

private slots:
    void countsEveryFrameLine_data();
    void countsEveryFrameLine();
};

void LinkHealthTest::countsEveryFrameLine_data()
{
    QTest::addColumn<QList<Arrival>>("arrivals");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<qint64>("damaged");
    QTest::addColumn<std::optional<qint64>>("lastFrameAt");
    QTest::newRow("nothing yet") << QList<Arrival>{} << qint64(0) << qint64(0)
                                 << std::optional<qint64>();
    // The last time is that of the newest line, 1066, not of the first.
    QTest::newRow("good lines") << QList<Arrival>{{kGood, 1000}, {kGood, 1066}} << qint64(2)
                                << qint64(0) << std::optional<qint64>(1066);
    // The board still sends; only the line is damaged.
    QTest::newRow("a damaged line last") << QList<Arrival>{{kGood, 1000}, {kDamaged, 1066}}
                                         << qint64(2) << qint64(1) << std::optional<qint64>(1066);
    // A bare "nbr:" without any field is still a frame line: it counts as damaged and sets the
    // last time to 700.
    QTest::newRow("damaged lines only") << QList<Arrival>{{kDamaged, 500}, {"nbr:", 700}}
                                        << qint64(2) << qint64(2) << std::optional<qint64>(700);
    QTest::newRow("a good line after a damaged one")
        << QList<Arrival>{{kDamaged, 1000}, {kGood, 1066}} << qint64(2) << qint64(1)
        << std::optional<qint64>(1066);
}

void LinkHealthTest::countsEveryFrameLine()
{
    QFETCH(QList<Arrival>, arrivals);
    LinkHealth health;
    for (const Arrival& arrival : arrivals)
        health.countFrameLine(arrival.line, arrival.at);
    QTEST(health.frameLines(), "lines");
    QTEST(health.damagedFrames(), "damaged");
    QTEST(health.lastFrameAt(), "lastFrameAt");
    QCOMPARE(health.framesShown(), qint64(0)); // shown only when a tick hands a frame on
}

QTEST_GUILESS_MAIN(LinkHealthTest)
#include "tst_link_health.moc"
