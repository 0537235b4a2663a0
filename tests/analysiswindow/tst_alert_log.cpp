/*
 * Checks how AlertLog turns a flat list of start and end events into held stretches, paired by
 * rule. Events are built by the helpers start and end, added in one batch, and read back through
 * held(), marks() and heldSince(). described() turns a stretch into one line of text, so that
 * whole lists can be compared at once. held() and marks() must give the same stretches in the same
 * order.
 */
#include "AlertLog.h"

#include <QtTest>

namespace {

AlertEvent start(const QString& rule, qint64 timeMs, int level)
{
    AlertEvent event;
    event.rule = rule;
    event.state = AlertEvent::State::Start;
    event.timeMs = timeMs;
    event.facts.level = level;
    return event;
}

AlertEvent end(const QString& rule, qint64 timeMs, int level)
{
    // Only the state differs; time and level are those of the end's own report.
    AlertEvent event = start(rule, timeMs, level);
    event.state = AlertEvent::State::End;
    return event;
}

// "A 10-20 level 27", or "A 10-on level 25" while it holds.
QString described(const HeldAlert& alert)
{
    const std::optional<qint64> endMs = alert.endMs();
    // The arg calls fill the lowest place left, so they must stay in the order of %1 to %4. A
    // report without a level reads -1.
    return QStringLiteral("%1 %2-%3 level %4")
        .arg(alert.rule())
        .arg(alert.startMs)
        .arg(endMs ? QString::number(*endMs) : QStringLiteral("on"))
        .arg(alert.latest.facts.level.value_or(-1));
}

QStringList described(const QList<HeldAlert>& alerts)
{
    QStringList lines;
    for (const HeldAlert& alert : alerts)
        lines << described(alert);
    return lines;
}

} // namespace

// The log pairs each alert's start with its end once, for the waterfall's marks and the
// source list's lines alike: what the stretch saw is its end's report, its start's while on.
class TestAlertLog : public QObject {
    Q_OBJECT
private slots:
    void heldStretches_data()
    {
        QTest::addColumn<QList<AlertEvent>>("events");
        QTest::addColumn<QStringList>("held");

        QTest::newRow("a start without its end: on, with the start's facts")
            << QList<AlertEvent>{start("A", 10, 25)} << QStringList{"A 10-on level 25"};
        QTest::newRow("a start and its end: the end's facts, of the whole stretch")
            << QList<AlertEvent>{start("A", 10, 25), end("A", 20, 27)}
            << QStringList{"A 10-20 level 27"};
        // An end with no start in the log opens nothing and is dropped; B after it is unaffected.
        QTest::newRow("an end whose start went with the older lines")
            << QList<AlertEvent>{end("A", 20, 27), start("B", 30, 22)}
            << QStringList{"B 30-on level 22"};
        // Pairs go by rule, not by nesting: A's end at 20 closes A although B started last. The
        // list stays in the order of the starts.
        QTest::newRow("two rules interleaved")
            << QList<AlertEvent>{start("A", 10, 25), start("B", 15, 22), end("A", 20, 26),
                                 end("B", 25, 23)}
            << QStringList{"A 10-20 level 26", "B 15-25 level 23"};
        // The end at 20 closes the first stretch for good, so the start at 30 opens a second one
        // under the same rule.
        QTest::newRow("a rule starting twice")
            << QList<AlertEvent>{start("A", 10, 25), end("A", 20, 26), start("A", 30, 28)}
            << QStringList{"A 10-20 level 26", "A 30-on level 28"};
    }

    void heldStretches()
    {
        QFETCH(QList<AlertEvent>, events);
        QFETCH(QStringList, held);
        AlertLog log;
        log.add(events);
        QCOMPARE(described(log.held()), held);
        // The waterfall marks the same stretches.
        const QList<HeldAlert> stretches = log.held();
        const QList<AlertMark> marks = log.marks();
        QCOMPARE(marks.size(), stretches.size());
        for (qsizetype i = 0; i < marks.size(); ++i) {
            QCOMPARE(marks[i].rule, stretches[i].rule());
            QCOMPARE(marks[i].startMs, stretches[i].startMs);
            // An alert still on has no end, and both sides must agree on that too.
            QCOMPARE(marks[i].endMs, stretches[i].endMs());
        }
    }

    void heldSinceATime_data()
    {
        QTest::addColumn<qint64>("fromMs");
        QTest::addColumn<QStringList>("held");

        QTest::newRow("all") << qint64(0)
                             << QStringList{"A 10-20 level 26", "B 15-40 level 23",
                                            "C 50-on level 30"};
        // The limit is included: A ended at 20 and still counts from 20, while 21 in the next row
        // drops it.
        QTest::newRow("one that ended then")
            << qint64(20)
            << QStringList{"A 10-20 level 26", "B 15-40 level 23", "C 50-on level 30"};
        QTest::newRow("one that ended before")
            << qint64(21) << QStringList{"B 15-40 level 23", "C 50-on level 30"};
        // C started at 50, before the limit, but has no end, so it stays; B, ended at 40, goes.
        QTest::newRow("one still on, from before")
            << qint64(100) << QStringList{"C 50-on level 30"};
    }

    void heldSinceATime()
    {
        QFETCH(qint64, fromMs);
        QFETCH(QStringList, held);
        AlertLog log;
        log.add({start("A", 10, 25), start("B", 15, 22), end("A", 20, 26), end("B", 40, 23),
                 start("C", 50, 30)});
        QCOMPARE(described(log.heldSince(fromMs)), held);
    }
};

QTEST_MAIN(TestAlertLog)
#include "tst_alert_log.moc"
