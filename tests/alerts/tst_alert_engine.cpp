/*
 * Feeds written sessions to the alert engine and compares its events, turned into text, with an
 * expected list. A table row holds rule texts, the steps of a Script and the events; sessions()
 * reads the rules, gives the steps in order to one engine and describes what comes back. Time is
 * the milliseconds in the steps, so no test waits. In these rows level and occupancy alerts end 2
 * s after the last sweep that met the rule, unless finish() closes them sooner, and kind alerts
 * end at the first sweep without the source.
 */
#include "AlertEngine.h"
#include "RuleSyntax.h"

#include <QTest>

namespace {

// Channels raised to a level in a sweep; the others stay at the noise floor.
struct Raise {
    int first;
    int last;
    int level;
};

// Under the 20 and 22 the level rules ask for and the 17 given to the engine, so only raised
// channels can count.
inline constexpr int kNoiseLevel = 2;

// What the engine is given, in order.
struct Step {
    enum class Kind { Sweep, Time, Finish };
    Kind kind = Kind::Sweep;
    // Stays 0 for Finish, which has no time of its own.
    qint64 timeMs = 0;
    QList<Raise> raised;
    // Reach the engine beside the sweep as they are; nothing derives them from the raised
    // channels, so the kind rows raise none.
    QList<ActiveSource> sources;
};

// A session written as stretches of sweeps at a pace and of time going by.
struct Script {
    QList<Step> steps;

    // Sweeps every everyMs from fromMs up to (not including) toMs.
    Script& sweeps(qint64 fromMs, qint64 toMs, qint64 everyMs, const QList<Raise>& raised = {},
                   const QList<ActiveSource>& sources = {})
    {
        // The end is left out: (0, 1000, 200) stops at 800, (0, 5001, 200) includes 5000, and
        // (5000, 5001, 1) is a single sweep at 5000.
        for (qint64 t = fromMs; t < toMs; t += everyMs)
            steps.append({Step::Kind::Sweep, t, raised, sources});
        return *this;
    }
    // The clock read every everyMs from fromMs up to (not including) toMs, without a sweep.
    Script& time(qint64 fromMs, qint64 toMs, qint64 everyMs)
    {
        for (qint64 t = fromMs; t < toMs; t += everyMs)
            steps.append({Step::Kind::Time, t, {}, {}});
        return *this;
    }
    // Ends the session as the end of a file does. Rows without it may leave an alert open, and
    // then expect a start and no end.
    Script& finish()
    {
        steps.append({Step::Kind::Finish, 0, {}, {}});
        return *this;
    }
};

// Raises are applied in order over the noise floor, so a later one wins where two overlap. {45,
// 50, 25} gives channels 45 to 50 level 25 and leaves the other 74 at 2.
Sweep sweepOf(const Step& step)
{
    Sweep sweep;
    sweep.timeMs = step.timeMs;
    for (int k = 1; k <= 80; ++k)
        sweep.setLevel(k, kNoiseLevel);
    for (const Raise& raise : step.raised) {
        for (int k = raise.first; k <= raise.last; ++k)
            sweep.setLevel(k, raise.level);
    }
    return sweep;
}

// Writes only the facts that are set, so a fact the engine should not report makes the comparison
// fail just as a missing one does. A level event reads "start 6045 #0 channels 45-50 level 25",
// where #0 is the rule's place in the row's list.
QString described(const AlertEvent& event)
{
    QStringList words{event.state == AlertEvent::State::Start ? "start" : "end",
                      QString::number(event.timeMs), "#" + QString::number(event.ruleIndex)};
    const AlertFacts& facts = event.facts;
    if (!facts.band.isEmpty())
        words << "band" << facts.band;
    if (!facts.kind.isEmpty())
        words << "kind" << facts.kind;
    if (facts.hasChannels())
        words << "channels"
              << QStringLiteral("%1-%2").arg(facts.firstChannel).arg(facts.lastChannel);
    if (facts.level)
        words << "level" << QString::number(*facts.level);
    if (facts.occupancyPercent)
        words << "occupancy" << QString::number(*facts.occupancyPercent, 'f', 1);
    return words.join(' ');
}

ActiveSource source(const char* kind, int first, int last, int peak)
{
    return {QLatin1String(kind), first, last, peak};
}

} // namespace

// Names the list to Qt's type system, through which the steps column is stored and fetched. It
// stands outside the unnamed namespace because the macro specialises a Qt template at global
// scope.
Q_DECLARE_METATYPE(QList<Step>)

// The alert engine over sessions at the board's paces: when each kind of rule starts and
// ends, and what it says fired.
class AlertEngineTest : public QObject {
    Q_OBJECT

private slots:
    void sessions_data();
    void sessions();
    void readsSourcesOnlyForKindRules();
};

// Expected times follow from the last sweep of a stretch, not from its written end. At 200 ms a
// stretch up to 9000 has its last sweep at 8800, so an end 2 s later is 10800.
void AlertEngineTest::sessions_data()
{
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("events");

    const QStringList level{"channel 40-60 level >= 22 for 5s"};
    // Inside the rule's 40-60 and above its 22; events name the raised channels 45-50, not the
    // whole range of the rule.
    const Raise oven{45, 50, 25};
    // At the line's rate a sweep every 65 ms: the burst's sweeps run from 1040 to 8970.
    QTest::newRow("level held 5 s at the line rate")
        << level
        << Script().sweeps(0, 1000, 65).sweeps(1040, 9000, 65, {oven}).sweeps(9035, 15000, 65).steps
        << QStringList{"start 6045 #0 channels 45-50 level 25",
                       "end 10970 #0 channels 45-50 level 25"};
    QTest::newRow("level held 5 s at 5 frames/s")
        << level
        << Script()
               .sweeps(0, 1000, 200)
               .sweeps(1000, 9000, 200, {oven})
               .sweeps(9000, 15000, 200)
               .steps
        << QStringList{"start 6000 #0 channels 45-50 level 25",
                       "end 10800 #0 channels 45-50 level 25"};
    // The raised sweeps run from 1000 to 4800, 3.8 s from first to last.
    QTest::newRow("4 s is not long enough") << level
                                            << Script()
                                                   .sweeps(0, 1000, 200)
                                                   .sweeps(1000, 5000, 200, {oven})
                                                   .sweeps(5000, 15000, 200)
                                                   .steps
                                            << QStringList{};
    // The raised sweeps stop at 2800 and resume at 4600, 1.8 s apart, so the hold still counts
    // from 0 and is met at 5000. The event joins both raises: channels 45-50 and 52-55 give 45-55,
    // with the higher level 27. The last raised sweep is at 5800, hence the end at 7800.
    QTest::newRow("a hole of 1.5 s does not break the hold")
        << level
        << Script()
               .sweeps(0, 3000, 200, {oven})
               .sweeps(3000, 4600, 200)
               .sweeps(4600, 6000, 200, {{52, 55, 27}})
               .sweeps(6000, 12000, 200)
               .steps
        << QStringList{"start 5000 #0 channels 45-55 level 27",
                       "end 7800 #0 channels 45-55 level 27"};
    // Here 2.8 s lie between the raised sweeps at 3800 and 6600. Each stretch lasts 3.8 s, so
    // neither reaches 5 s by itself.
    QTest::newRow("a hole of 2.5 s starts the hold again") << level
                                                           << Script()
                                                                  .sweeps(0, 4000, 200, {oven})
                                                                  .sweeps(4000, 6600, 200)
                                                                  .sweeps(6600, 10600, 200, {oven})
                                                                  .sweeps(10600, 15000, 200)
                                                                  .steps
                                                           << QStringList{};
    // Channels 39 and 61 lie just outside the range, and 21 is one under the level.
    QTest::newRow("channels outside the range, or below the level")
        << level << Script().sweeps(0, 10000, 200, {{30, 39, 30}, {61, 70, 30}, {40, 60, 21}}).steps
        << QStringList{};
    // Level 22 is exactly the threshold, so this also checks that >= includes it. The last raised
    // sweep is at 1200, hence the end at 3200.
    QTest::newRow("without a hold: from the first sweep")
        << QStringList{"channel 40 level >= 22"}
        << Script()
               .sweeps(0, 1000, 200)
               .sweeps(1000, 1400, 200, {{40, 40, 22}})
               .sweeps(1400, 6000, 200)
               .steps
        << QStringList{"start 1000 #0 channels 40-40 level 22",
                       "end 3200 #0 channels 40-40 level 22"};
    // finish() closes the alert at 7800, the last sweep, without the 2 s that would give 9800.
    QTest::newRow("a file that ends during the alert: ends at its last sweep")
        << level << Script().sweeps(0, 8000, 200, {oven}).finish().steps
        << QStringList{"start 5000 #0 channels 45-50 level 25",
                       "end 7800 #0 channels 45-50 level 25"};
    // No clock reading falls on 9800, as they come at 9750 and 10000. The event must carry the
    // moment the 2 s ran out, not the time of the step that noticed it.
    QTest::newRow("the board falls silent during the alert: 2 s later it ends")
        << level << Script().sweeps(0, 8000, 200, {oven}).time(8000, 12000, 250).steps
        << QStringList{"start 5000 #0 channels 45-50 level 25",
                       "end 9800 #0 channels 45-50 level 25"};

    const Raise network{27, 47, 25};
    // The last busy sweep is at 19800. At 24800 half of the 10 s window is still busy, which meets
    // 50 %; at 25000 it no longer is. The 2 s count from 24800, giving 26800.
    QTest::newRow("occupancy counted once the window is full")
        << QStringList{"wifi-6 occupancy >= 50% for 10s"}
        << Script().sweeps(0, 20000, 200, {network}).sweeps(20000, 30000, 200).steps
        << QStringList{"start 10000 #0 band wifi-6 channels 27-47 level 25 occupancy 100.0",
                       "end 26800 #0 band wifi-6 channels 27-47 level 25 occupancy 100.0"};
    Script twoInFive;
    // Each call adds one sweep, since t + 200 is past t + 1. Sweeps 0 and 1 of every five are busy
    // and 2 to 4 quiet, so any whole group of five is 40 % busy; the last sweep is at 69800.
    for (qint64 t = 0; t < 70000; t += 200)
        twoInFive.sweeps(t, t + 1, 200, (t / 200) % 5 < 2 ? QList<Raise>{network} : QList<Raise>{});
    QTest::newRow("wifi-6 busy in 2 sweeps of 5: 40 % after 60 s")
        << QStringList{"wifi-6 occupancy >= 30% for 60s"} << twoInFive.finish().steps
        << QStringList{"start 60000 #0 band wifi-6 channels 27-47 level 25 occupancy 40.0",
                       "end 69800 #0 band wifi-6 channels 27-47 level 25 occupancy 40.0"};
    // The traffic lasts twice the window, so only the choice of band keeps the rule from firing.
    QTest::newRow("occupancy of another band")
        << QStringList{"wifi-1 occupancy >= 30% for 10s"}
        << Script().sweeps(0, 20000, 200, {network}).steps << QStringList{};
    // Level 16 is one under the 17 that sessions() gives the engine, so none of these sweeps
    // counts as busy.
    QTest::newRow("occupancy at or above the threshold only")
        << QStringList{"wifi-6 occupancy >= 30% for 10s"}
        << Script().sweeps(0, 20000, 200, {{27, 47, 16}}).steps << QStringList{};
    // The last sweep is at 11800. With no new sweeps the share must not stay at 100 % for ever:
    // clock readings alone end the alert, at 13800.
    QTest::newRow("occupancy of a board gone silent: ends 2 s after its last sweep")
        << QStringList{"wifi-6 occupancy >= 50% for 10s"}
        << Script().sweeps(0, 12000, 200, {network}).time(12000, 30000, 250).steps
        << QStringList{"start 10000 #0 band wifi-6 channels 27-47 level 25 occupancy 100.0",
                       "end 13800 #0 band wifi-6 channels 27-47 level 25 occupancy 100.0"};

    const QList<ActiveSource> ovenOn{source("microwave", 44, 58, 28)};
    // The carrier in the first second must not start a microwave rule. The end is at 3000, the
    // first sweep without the source, with no 2 s of grace.
    QTest::newRow("kind: from the first sweep that shows one to the first without")
        << QStringList{"kind microwave"}
        << Script()
               .sweeps(0, 1000, 100, {}, {source("carrier", 60, 61, 25)})
               .sweeps(1000, 3000, 100, {}, ovenOn)
               .sweeps(3000, 4000, 100)
               .steps
        << QStringList{"start 1000 #0 kind microwave channels 44-58 level 28",
                       "end 3000 #0 kind microwave channels 44-58 level 28"};
    // The second carrier joins the running alert instead of starting another. The end event covers
    // both, channels 10 to 61 including the gap between them, with the higher level 29.
    QTest::newRow("kind: two sources of the kind are one alert")
        << QStringList{"kind carrier"}
        << Script()
               .sweeps(0, 500, 100, {}, {source("carrier", 60, 61, 25)})
               .sweeps(500, 1000, 100, {},
                       {source("carrier", 60, 61, 25), source("carrier", 10, 12, 29)})
               .finish()
               .steps
        << QStringList{"start 0 #0 kind carrier channels 60-61 level 25",
                       "end 900 #0 kind carrier channels 10-61 level 29"};

    const QStringList silence{"no-frames for 10s"};
    // The single clock reading at 0 starts the watch. The last sweep is at 5000, so silence is
    // reported at 15000, and the sweep at 18000 ends it.
    QTest::newRow("no frames, live: 10 s after the last, until the next")
        << silence
        << Script()
               .time(0, 1, 1)
               .sweeps(0, 5001, 200)
               .time(5000, 18000, 250)
               .sweeps(18000, 18001, 1)
               .steps
        << QStringList{"start 15000 #0", "end 18000 #0"};
    // With no sweep at all, the 10 s count from the first clock reading. Nothing ends the silence,
    // so only a start is expected.
    QTest::newRow("no frame since watching began")
        << silence << Script().time(0, 12000, 250).steps << QStringList{"start 10000 #0"};
    // No step lies between 5000 and 30000, so the sweep at 30000 has to bring out both the start,
    // dated back to 15000, and the end.
    QTest::newRow("no frames in a file: the gap between two sweeps")
        << silence << Script().sweeps(0, 5001, 200).sweeps(30000, 31000, 200).finish().steps
        << QStringList{"start 15000 #0", "end 30000 #0"};
    // The last sweep is at 54000 and the last clock reading at 61750, 7.75 s later, so the tail
    // stays under 10 s too.
    QTest::newRow("frames every 9 s are never 10 s apart")
        << silence << Script().time(0, 1, 1).sweeps(0, 60000, 9000).time(60000, 62000, 250).steps
        << QStringList{};

    // The last of the first sweeps is at 800: the level alert ends at 2800 and the silence starts
    // at 3800. The rule listed second fires first, which shows that events follow time and not the
    // order of the rules.
    QTest::newRow("rules apart, events in time order")
        << QStringList{"no-frames for 3s", "channel 45 level >= 20"}
        << Script()
               .time(0, 1, 1)
               .sweeps(0, 1000, 200, {oven})
               .time(1000, 5000, 250)
               .sweeps(5000, 5001, 1)
               .steps
        << QStringList{"start 0 #1 channels 45-45 level 25", "end 2800 #1 channels 45-45 level 25",
                       "start 3800 #0", "end 5000 #0"};
    // The sweep stamped 4000 arrives after one at 5000, so it counts as 5000 and the alert closes
    // there instead of ending before it began.
    QTest::newRow("a clock that steps back counts as the time already seen")
        << QStringList{"channel 45 level >= 20"}
        << Script()
               .sweeps(5000, 5001, 1, {oven})
               .time(1000, 1001, 1)
               .sweeps(4000, 4001, 1, {oven})
               .finish()
               .steps
        << QStringList{"start 5000 #0 channels 45-45 level 25",
                       "end 5000 #0 channels 45-45 level 25"};
}

void AlertEngineTest::sessions()
{
    QFETCH(QStringList, rules);
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, events);
    QList<AlertRule> read;
    for (const QString& text : rules) {
        const RuleReading reading = readRule(text);
        // Stops the row with the reader's own reason before the rule is dereferenced below.
        QVERIFY2(reading.rule, qPrintable(reading.error.reason));
        read << *reading.rule;
    }
    // A new engine for each row, so no alert or window carries over. The occupancy row at level 16
    // depends on the 17.
    AlertEngine engine(read, 17);

    QStringList seen;
    for (const Step& step : steps) {
        QList<AlertEvent> got;
        switch (step.kind) {
        case Step::Kind::Sweep:
            got = engine.addSweep(sweepOf(step), step.sources);
            break;
        case Step::Kind::Time:
            got = engine.passTime(step.timeMs);
            break;
        case Step::Kind::Finish:
            got = engine.finish();
            break;
        }
        for (const AlertEvent& event : got) {
            // The event's text and index must name the same rule; the description below shows only
            // the index.
            QCOMPARE(event.rule, read.at(event.ruleIndex).text);
            seen << described(event);
        }
    }

    // Compares the whole list, so a surplus, missing or misplaced event fails. Which step returned
    // an event is not checked, only its time and order.
    QCOMPARE(seen, events);
}

// Level, occupancy and no-frames rules work without sources; one kind rule in the list is enough
// to need them.
void AlertEngineTest::readsSourcesOnlyForKindRules()
{
    const auto rules = [](const QStringList& texts) {
        QList<AlertRule> read;
        for (const QString& text : texts)
            read << *readRule(text).rule;
        return read;
    };
    QVERIFY(!AlertEngine(rules({"no-frames for 10s", "wifi-6 occupancy >= 30% for 60s"}), 17)
                 .readsSources());
    QVERIFY(AlertEngine(rules({"no-frames for 10s", "kind carrier"}), 17).readsSources());
}

// Runs with a core application only, as no test here needs a screen. The moc file is included
// below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(AlertEngineTest)
#include "tst_alert_engine.moc"
