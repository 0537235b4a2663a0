/*
 * Plays scripts of sweeps, rule edits, threshold changes and finishes to a RuleWatch, gathers the
 * alert events that each call returns, and compares them in order with the expected lines. The
 * sweeps are quiet but for one channel, so each event time can be worked out from the script. A
 * second test feeds one recording both to a single AlertEngine and to replayAlerts(), and requires
 * the same events with the same facts.
 */
#include "AlertEngine.h"
#include "RuleSyntax.h"
#include "RuleWatch.h"
#include "SweepHistory.h"

#include <QTest>

namespace {

// Event times depend on this step: sweeps(0, 3000) gives its last sweep at 2900, which is where an
// alert cut off at that point ends.
inline constexpr qint64 kSweepEveryMs = 100;
inline constexpr int kLoudChannel = 40; // in channel 40-60 and in Wi-Fi channel 6
inline constexpr int kLoud = 25;
inline constexpr int kQuiet = 2;

const QString kLevel = QStringLiteral("channel 40-60 level >= 22");
// Its channels stay at kQuiet in these sweeps, so it raises no alert and serves to shift the index
// of the other rules.
const QString kLow = QStringLiteral("channel 1-10 level >= 22");
const QString kBusy = QStringLiteral("wifi-6 occupancy >= 50% for 1s");

// The texts must read as rules, since each result is dereferenced without a check.
QList<AlertRule> rulesOf(const QStringList& texts)
{
    QList<AlertRule> rules;
    for (const QString& text : texts)
        rules.append(*readRule(text).rule);
    return rules;
}

Sweep sweepAt(qint64 timeMs, int level)
{
    Sweep sweep;
    sweep.timeMs = timeMs;
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        sweep.setLevel(k, kQuiet);
    sweep.setLevel(kLoudChannel, level);
    return sweep;
}

// What the watch is given, in order, while the user edits the rules.
struct Step {
    enum class Kind { Sweeps, Rules, Threshold, Finish };
    Kind kind = Kind::Sweeps;
    qint64 fromMs = 0; // sweeps every kSweepEveryMs from here up to toMs (not included)
    qint64 toMs = 0;
    // Used by Sweeps and Threshold steps; the other kinds ignore it.
    int level = kLoud; // of the loud channel, or the threshold
    QStringList rules;
};

Step sweeps(qint64 fromMs, qint64 toMs, int level = kLoud)
{
    return {Step::Kind::Sweeps, fromMs, toMs, level, {}};
}
Step rules(const QStringList& texts)
{
    return {Step::Kind::Rules, 0, 0, 0, texts};
}
Step threshold(int level)
{
    return {Step::Kind::Threshold, 0, 0, level, {}};
}
Step finish()
{
    return {Step::Kind::Finish, 0, 0, 0, {}};
}

QString described(const AlertEvent& event)
{
    // Gives lines such as "start 0 #0 channel 40-60 level >= 22". The rule's text goes in last
    // because each chained arg() searches what the earlier ones put in, and a rule may contain a
    // %.
    return QStringLiteral("%1 %2 #%3 %4")
        .arg(event.state == AlertEvent::State::Start ? "start" : "end")
        .arg(event.timeMs)
        .arg(event.ruleIndex)
        .arg(event.rule);
}

QStringList described(const QList<AlertEvent>& events)
{
    QStringList lines;
    for (const AlertEvent& event : events)
        lines << described(event);
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

// Rules that the user edits while the sweeps go on: the alerts of the rules left alone go
// on as they were, a rule taken away ends its alert, and a recording replayed finds what a
// watch of all its rules at once finds.
class RuleWatchTest : public QObject {
    Q_OBJECT

private slots:
    void editsWhileWatching_data();
    void editsWhileWatching();
    void replayFindsWhatOneEngineFinds();
};

void RuleWatchTest::editsWhileWatching_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("a rule added while another holds: that one goes on")
        << QList<Step>{rules({kLevel}), sweeps(0, 3000), rules({kLevel, kLow}), sweeps(3000, 6000),
                       finish()}
        << QStringList{"start 0 #0 " + kLevel, "end 5900 #0 " + kLevel};
    // The end comes from setRules() itself, before any further sweep. It carries the time of the
    // last sweep seen, and index -1 as the rule has no place in the new list.
    QTest::newRow("a rule taken away: its alert ends at the last sweep, no longer listed")
        << QList<Step>{rules({kLevel, kLow}), sweeps(0, 3000), rules({kLow}), sweeps(3000, 6000),
                       finish()}
        << QStringList{"start 0 #0 " + kLevel, "end 2900 #-1 " + kLevel};
    // Start and end carry different indexes because the rule moved from 1 to 0 in between. The
    // last loud sweep is at 3900 and the alert ends at 5900, so short quiet does not end it at
    // once.
    QTest::newRow("a rule kept takes its new place in the list")
        << QList<Step>{rules({kLow, kLevel}), sweeps(0, 3000), rules({kLevel}), sweeps(3000, 4000),
                       sweeps(4000, 8000, kQuiet)}
        << QStringList{"start 0 #1 " + kLevel, "end 5900 #0 " + kLevel};
    QTest::newRow("a rule switched off and on again starts anew")
        << QList<Step>{rules({kLevel}), sweeps(0, 1000),    rules({}), sweeps(1000, 2000),
                       rules({kLevel}), sweeps(2000, 3000), finish()}
        << QStringList{"start 0 #0 " + kLevel, "end 900 #-1 " + kLevel, "start 2000 #0 " + kLevel,
                       "end 2900 #0 " + kLevel};
    // The level rule has its own limit of 22 in its text, so the threshold does not touch it. The
    // occupancy ends at 2900 and starts again at 3900, a full second after that last sweep.
    // Setting 20 a second time must change nothing, or more events would appear.
    QTest::newRow("the threshold moved: the occupancy starts over, the level goes on")
        << QList<Step>{rules({kLevel, kBusy}), sweeps(0, 3000),    threshold(20),
                       threshold(20),          sweeps(3000, 6000), finish()}
        << QStringList{"start 0 #0 " + kLevel,   "start 1000 #1 " + kBusy, "end 2900 #1 " + kBusy,
                       "start 3900 #1 " + kBusy, "end 5900 #0 " + kLevel,  "end 5900 #1 " + kBusy};
    // The loud channel is at 25, below the new threshold of 26, so nothing counts as occupied any
    // more and finish() finds no alert to end.
    QTest::newRow("the threshold moved above the level: the occupancy ends for good")
        << QList<Step>{rules({kBusy}), sweeps(0, 3000), threshold(26), sweeps(3000, 6000), finish()}
        << QStringList{"start 1000 #0 " + kBusy, "end 2900 #0 " + kBusy};
    // No rules are set again after finish(), so they must outlive it. The ended alert keeps index
    // 0, unlike that of a rule taken away.
    QTest::newRow("finished, then a new watch")
        << QList<Step>{rules({kLevel}), sweeps(0, 1000), finish(), sweeps(5000, 6000), finish()}
        << QStringList{"start 0 #0 " + kLevel, "end 900 #0 " + kLevel, "start 5000 #0 " + kLevel,
                       "end 5900 #0 " + kLevel};
}

void RuleWatchTest::editsWhileWatching()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, events);

    // 17 is the starting threshold: the loud level of 25 is above it and the quiet level of 2
    // below.
    RuleWatch watch(17);
    QList<AlertEvent> seen;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Sweeps:
            for (qint64 t = step.fromMs; t < step.toMs; t += kSweepEveryMs)
                seen.append(watch.addSweep(sweepAt(t, step.level)));
            break;
        case Step::Kind::Rules:
            seen.append(watch.setRules(rulesOf(step.rules)));
            QCOMPARE(watch.rules().size(), step.rules.size());
            break;
        case Step::Kind::Threshold:
            seen.append(watch.setThreshold(step.level));
            break;
        case Step::Kind::Finish:
            seen.append(watch.finish());
            break;
        }
    }
    QCOMPARE(described(seen), events);
}

void RuleWatchTest::replayFindsWhatOneEngineFinds()
{
    // Loud and quiet stretches of a recording, under every kind of rule that reads levels.
    SweepHistory recording;
    qint64 t = 0;
    // Level 20 separates the rules: it is above the threshold of 17 and the limit of 19, but below
    // the 22 of kLevel.
    for (const auto& [lengthMs, level] :
         {std::pair{4000, kLoud}, {6000, kQuiet}, {1500, kLoud}, {12000, 20}, {3000, kLoud}}) {
        for (const qint64 end = t + lengthMs; t < end; t += kSweepEveryMs)
            recording.append(sweepAt(t, level));
    }
    // The stretches add up to 26500 ms, with the last sweep at 26400. The next one comes at 37500,
    // so the silence lasts 11100 ms, more than the 10 s of the rule.
    t += 11000; // a gap, for no-frames
    recording.append(sweepAt(t, kQuiet));
    const QList<AlertRule> rules = rulesOf({kLevel, kBusy, QStringLiteral("no-frames for 10s"),
                                            QStringLiteral("channel 30-45 level >= 19 for 2s")});

    AlertEngine engine(rules, 17);
    QList<AlertEvent> expected;
    for (qsizetype i = 0; i < recording.size(); ++i)
        expected.append(engine.addSweep(recording.at(i)));
    expected.append(engine.finish());

    const QList<AlertEvent> replayed = replayAlerts(recording, rules, 17);
    // Two lists that were both empty or nearly so would also be equal, so this makes sure the
    // recording raises enough events to compare.
    QVERIFY(expected.size() >= 8);
    QCOMPARE(described(replayed), described(expected));
    // The described lines leave the facts out, so they are compared here. The comparison above has
    // already shown that both lists have the same length, which keeps the index within `replayed`.
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(replayed[i].facts, expected[i].facts);
}

QTEST_GUILESS_MAIN(RuleWatchTest)
#include "tst_rule_watch.moc"
