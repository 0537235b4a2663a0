/*
 * Feeds small hand-built sources and alerts to sourceListLines, sameLine and markedChannels and
 * checks what comes back. Qt Test runs each _data slot first, then calls the slot of the same name
 * once per row, where QFETCH reads the columns by name and type. Results are turned into short
 * texts before comparing, so a failure prints readable lists and the source and alert types need
 * no equality of their own.
 */
#include "SourceListLines.h"

#include <QtTest>

namespace {

// A source known by its number, on the air or last heard at lastMs.
Source source(qint64 id, qint64 firstMs, qint64 lastMs, bool ongoing)
{
    Source source;
    source.id = id;
    // Serial and millisecond times get the same number, so a row's expected order holds whichever
    // of the two the sort reads.
    source.firstSeenSerial = source.firstSeenMs = firstMs;
    source.lastSeenSerial = source.lastSeenMs = lastMs;
    source.ongoing = ongoing;
    return source;
}

// An alert of a rule, still on without an end.
HeldAlert alert(const QString& rule, qint64 startMs, std::optional<qint64> endMs = std::nullopt)
{
    HeldAlert alert;
    alert.startMs = startMs;
    alert.latest.rule = rule;
    // The end time decides the state: alert("A", 50, 200) started at 50 and its latest event is an
    // End at 200, while alert("A", 50) has a Start at 50 as its latest.
    alert.latest.state = endMs ? AlertEvent::State::End : AlertEvent::State::Start;
    alert.latest.timeMs = endMs.value_or(startMs);
    return alert;
}

// "source 2" or "alert A".
QString named(const SourceListLine& line)
{
    if (const auto* shown = std::get_if<Source>(&line))
        return QStringLiteral("source %1").arg(shown->id);
    return QStringLiteral("alert ") + std::get<HeldAlert>(line).rule();
}

} // namespace

// The source list's lines: where an alert goes among the sources, how a line is known again
// from one look to the next, and what a picked line marks on the picture.
class TestSourceListLines : public QObject {
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QList<Source>>("sources");
        QTest::addColumn<QList<HeldAlert>>("alerts");
        QTest::addColumn<QStringList>("lines");

        // Both sources were last heard at 900, so first seen decides: 50 comes before 100. Both
        // lists are given in the opposite order, so passing them through unsorted would fail.
        QTest::newRow("alerts on first, the oldest first; then the sources on the air")
            << QList<Source>{source(1, 100, 900, true), source(2, 50, 900, true)}
            << QList<HeldAlert>{alert("A", 300), alert("B", 200)}
            << QStringList{"alert B", "alert A", "source 2", "source 1"};
        // Ends at 400, 300, 200 and 100 interleave the two kinds.
        QTest::newRow("what ended, alerts among sources, the last heard first")
            << QList<Source>{source(1, 0, 100, false), source(2, 0, 300, false)}
            << QList<HeldAlert>{alert("A", 50, 200), alert("B", 50, 400)}
            << QStringList{"alert B", "source 2", "alert A", "source 1"};
        // Both end at 200, so the tie goes to the alert.
        QTest::newRow("an alert before a source that ended with it")
            << QList<Source>{source(1, 0, 200, false)} << QList<HeldAlert>{alert("A", 50, 200)}
            << QStringList{"alert A", "source 1"};
        // The alert's end at 950 is later than source 2's 900, yet being on the air ranks first.
        QTest::newRow("an alert that ended after the sources on the air")
            << QList<Source>{source(1, 0, 100, false), source(2, 0, 900, true)}
            << QList<HeldAlert>{alert("A", 50, 950)}
            << QStringList{"source 2", "alert A", "source 1"};
        QTest::newRow("an alert on before a source on the air longer")
            << QList<Source>{source(1, 0, 900, true)} << QList<HeldAlert>{alert("A", 500)}
            << QStringList{"alert A", "source 1"};
    }

    void order()
    {
        QFETCH(QList<Source>, sources);
        QFETCH(QList<HeldAlert>, alerts);
        QFETCH(QStringList, lines);
        QStringList listed;
        for (const SourceListLine& line : sourceListLines(sources, alerts))
            listed << named(line);
        QCOMPARE(listed, lines);
    }

    void sameLine_data()
    {
        QTest::addColumn<SourceListLine>("before");
        QTest::addColumn<SourceListLine>("after");
        QTest::addColumn<bool>("same");

        // The explicit SourceListLine matters: a row's values must have exactly the column's type,
        // and a bare Source would not match.
        QTest::newRow("a source heard again") << SourceListLine(source(1, 0, 100, true))
                                              << SourceListLine(source(1, 0, 300, false)) << true;
        QTest::newRow("another source") << SourceListLine(source(1, 0, 100, true))
                                        << SourceListLine(source(2, 0, 100, true)) << false;
        QTest::newRow("an alert that ended")
            << SourceListLine(alert("A", 50)) << SourceListLine(alert("A", 50, 80)) << true;
        // The rule is the same, but the starts, 50 and 90, tell the two alerts apart.
        QTest::newRow("its rule's next alert")
            << SourceListLine(alert("A", 50, 80)) << SourceListLine(alert("A", 90)) << false;
        QTest::newRow("another rule's at the same time")
            << SourceListLine(alert("A", 50)) << SourceListLine(alert("B", 50)) << false;
        // Both begin at 0, so only the kind of line separates them.
        QTest::newRow("a source and an alert")
            << SourceListLine(source(1, 0, 100, true)) << SourceListLine(alert("A", 0)) << false;
    }

    void sameLine()
    {
        QFETCH(SourceListLine, before);
        QFETCH(SourceListLine, after);
        QFETCH(bool, same);
        // The :: is needed because this slot's own name hides the free function. The second check
        // swaps the arguments, since the answer must not depend on their order.
        QCOMPARE(::sameLine(before, after), same);
        QCOMPARE(::sameLine(after, before), same);
    }

    void anAlertMarksTheChannelsThatFired_data()
    {
        QTest::addColumn<int>("firstChannel");
        QTest::addColumn<int>("lastChannel");
        QTest::addColumn<QStringList>("marked");

        QTest::newRow("channels 27 to 47") << 27 << 47 << QStringList{"27-47"};
        QTest::newRow("one channel") << 40 << 40 << QStringList{"40-40"};
        // Channels 0 and 0 must give no range at all, not "0-0".
        QTest::newRow("a rule that names none (no-frames)") << 0 << 0 << QStringList();
    }

    void anAlertMarksTheChannelsThatFired()
    {
        QFETCH(int, firstChannel);
        QFETCH(int, lastChannel);
        QFETCH(QStringList, marked);
        HeldAlert fired = alert("A", 0);
        fired.latest.facts.firstChannel = firstChannel;
        fired.latest.facts.lastChannel = lastChannel;
        QStringList ranges;
        for (const ChannelRange& range : markedChannels(fired))
            ranges << QStringLiteral("%1-%2").arg(range.first).arg(range.last);
        QCOMPARE(ranges, marked);
    }
};

QTEST_MAIN(TestSourceListLines)
#include "tst_source_list_lines.moc"
