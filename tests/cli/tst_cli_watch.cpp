/*
 * Writes recordings with known signals, runs `watch` over them at full speed and checks the alerts
 * on standard output, in the events file and in the commands it starts. Expected times follow from
 * the sweeps: a start comes once the rule has held for its duration, an end from a later sweep, a
 * quiet period or the end of the recording. One test drives HookRunner directly for its queue, and
 * one kills the running executable to see what the events file holds. Each data row gets its own
 * folder from init(), after the data functions have run.
 */
#include "CliRun.h"
#include "HookRunner.h"
#include "NonRegularFiles.h"
#include "SceneSweeps.h"
#include "WatchFixtures.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// An upper limit in milliseconds for waits on other processes; they return as soon as the awaited
// thing happens.
inline constexpr int kWaitMs = 20000;

// 2026-03-01 12:00:00 local time: a recording's first sweep.
const qint64 kStartMs = QDateTime(QDate(2026, 3, 1), QTime(12, 0)).toMSecsSinceEpoch();

// A microwave oven on channels 44-56 for 4 s from 2 s in, and a blip of 0.6 s at 10 s, in
// sweeps every 200 ms over 14 s.
QList<Sweep> ovenRecording()
{
    // 70 sweeps, the last at 13.8 s. The oven is present from the sweep at 2.0 s to the one at 5.8
    // s. The blip covers three sweeps, 10.0 to 10.4 s.
    return sweepsWith(kStartMs, 14000, 200, {{2000, 6000, 44, 56, 26}, {10000, 10600, 40, 42, 29}});
}

// Both signals lie inside these channels and above level 22, so the duration of 1 s is what
// separates the oven from the blip.
const QString kOvenRule = QStringLiteral("channel 40-60 level >= 22 for 1s");

QString ovenLine(qint64 offsetMs, const char* state)
{
    // The arguments go in together in a single pass, so a percent sign within the rule's text
    // can't be taken for a place marker.
    return QStringLiteral("%1 %2 « %3 » : canaux 44-56, niveau 26")
        .arg(lineTime(kStartMs + offsetMs), QString::fromUtf8(state), kOvenRule);
}

AlertEvent eventAt(qint64 ms, AlertEvent::State state)
{
    // Filled by position: a change in the order of AlertEvent's fields must be followed here.
    // Channels 44 to 56 and level 26 match the oven, and the empty braces leave the other details
    // unset.
    return {0, kOvenRule, state, ms, {{}, 44, 56, {}, 26, {}}};
}

} // namespace

// `watch` over recorded files, replayed at full speed: the alerts it prints and logs, the
// command it runs on each, and what it refuses.
class CliWatchTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void replayedRecordingPrintsEachAlertOnce_data();
    void replayedRecordingPrintsEachAlertOnce();
    void eventsFileHasOneWholeObjectPerAlert();
    void eventsFileIsAppendedTo();
    void commandSeesTheAlertInItsEnvironment();
    void commandRunsWithoutAShell();
    void failingCommandIsReportedAndTheWatchGoesOn_data();
    void failingCommandIsReportedAndTheWatchGoesOn();
    void liveBacklogKeepsOnlyTheLatestAlert_data();
    void liveBacklogKeepsOnlyTheLatestAlert();
    void killedDuringAFloodOfAlertsLeavesWholeLines();
    void kindRuleFiresOnceForAnOven_data();
    void kindRuleFiresOnceForAnOven();
    void refusals_data();
    void refusals();

private:
    // Valid once init() has made the folder, so not usable in a data function.
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    // Owns the folder of the current row; replacing it removes the previous one with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliWatchTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void CliWatchTest::replayedRecordingPrintsEachAlertOnce_data()
{
    QTest::addColumn<QList<Sweep>>("sweeps");
    QTest::addColumn<QStringList>("rules");
    QTest::addColumn<QStringList>("lines");

    // The start is 2.0 s + 1 s = 3.0 s. The last sweep with the oven is at 5.8 s and the end
    // follows 2 s later, at 7.8 s, so a short dropout does not end an alert at once.
    QTest::newRow("the oven once, start and end; the blip is too short")
        << ovenRecording() << QStringList{kOvenRule}
        << QStringList{ovenLine(3000, "début"), ovenLine(7800, "fin")};
    // The first 25 sweeps stop at 4.8 s with the oven still on. The alert is closed there, so each
    // start has its end even though no quiet period followed.
    QTest::newRow("a recording that ends during the alert ends it at its last sweep")
        << ovenRecording().mid(0, 25) << QStringList{kOvenRule}
        << QStringList{ovenLine(3000, "début"), ovenLine(4800, "fin")};
    // The signal fills channels 27 to 47, the whole of the band, in each sweep: the occupancy is
    // 100 %, and the rule's 10 s are counted from the first sweep. The last sweep, at 19.8 s, ends
    // the alert.
    const QList<Sweep> network = sweepsWith(kStartMs, 20000, 200, {{0, 20000, 27, 47, 24}});
    const QString occupancy = QStringLiteral("wifi-6 occupancy >= 30% for 10s");
    QTest::newRow("occupancy of a busy network")
        << network << QStringList{occupancy}
        << QStringList{
               QStringLiteral("%1 début « %2 » : bande wifi-6, canaux 27-47, niveau 24, "
                              "occupation 100,0 %")
                   .arg(lineTime(kStartMs + 10000), occupancy),
               QStringLiteral("%1 fin « %2 » : bande wifi-6, canaux 27-47, niveau 24, occupation "
                              "100,0 %")
                   .arg(lineTime(kStartMs + 19800), occupancy)};
    // The first group of sweeps ends at 1.8 s and the second begins at 30 s. The alert is stamped
    // 1.8 + 10 = 11.8 s, a moment without a sweep, and not with the time of the frame that reveals
    // the gap.
    const QList<Sweep> gap =
        sweepsWith(kStartMs, 2000, 200, {}) + sweepsWith(kStartMs + 30000, 1000, 200, {});
    QTest::newRow("a gap in the frames")
        << gap << QStringList{"no-frames for 10s"}
        << QStringList{
               QStringLiteral("%1 début « no-frames for 10s »").arg(lineTime(kStartMs + 11800)),
               QStringLiteral("%1 fin « no-frames for 10s »").arg(lineTime(kStartMs + 30000))};
    // Sweeps stop at 3.8 s and resume at 20 s. The oven alert ends at 3.8 + 2 = 5.8 s and the
    // other rule starts at 3.8 + 10 = 13.8 s, both inside the gap, so both have to come out there
    // in order of time.
    QTest::newRow("two rules, lines in time order")
        << ovenRecording().mid(0, 20) + sweepsWith(kStartMs + 20000, 1000, 200, {})
        << QStringList{kOvenRule, "no-frames for 10s"}
        << QStringList{
               ovenLine(3000, "début"), ovenLine(5800, "fin"),
               QStringLiteral("%1 début « no-frames for 10s »").arg(lineTime(kStartMs + 13800)),
               QStringLiteral("%1 fin « no-frames for 10s »").arg(lineTime(kStartMs + 20000))};
}

void CliWatchTest::replayedRecordingPrintsEachAlertOnce()
{
    QFETCH(QList<Sweep>, sweeps);
    QFETCH(QStringList, rules);
    QFETCH(QStringList, lines);
    QVERIFY(writeRecording(path("night.csv"), sweeps));
    QStringList words{"watch", path("night.csv")};
    for (const QString& rule : rules)
        words << "--rule" << rule;

    const CliRun run = runCli(words);

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The whole output is compared, so an extra line, such as one for the blip, fails the test as
    // much as a missing one.
    QCOMPARE(run.text(), lines.join('\n') + '\n');
}

void CliWatchTest::eventsFileHasOneWholeObjectPerAlert()
{
    QVERIFY(writeRecording(path("night.csv"), ovenRecording()));

    const CliRun run =
        runCli({"watch", path("night.csv"), "--rule", kOvenRule, "--events", path("events.jsonl")});

    QCOMPARE(run.status, 0);
    QString fault;
    const QList<QJsonObject> events = jsonLines(fileContent(path("events.jsonl")), &fault);
    // Checked before the count, so that a malformed line is reported with its own message and not
    // as a wrong number of events.
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(events.size(), 2);
    const QStringList states{"start", "end"};
    const qint64 times[] = {kStartMs + 3000, kStartMs + 7800};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject& event = events.at(i);
        QCOMPARE(event.value("rule").toString(), kOvenRule);
        QCOMPARE(event.value("state").toString(), states.at(i));
        // JSON numbers are doubles, which hold milliseconds since 1970 exactly: they are far below
        // 2^53.
        QCOMPARE(qint64(event.value("time_ms").toDouble()), times[i]);
        // The readable time and the number must name the same millisecond.
        QCOMPARE(QDateTime::fromString(event.value("time").toString(), Qt::ISODateWithMs)
                     .toMSecsSinceEpoch(),
                 times[i]);
        QCOMPARE(event.value("channels").toString(), "44-56");
        QCOMPARE(event.value("level").toInt(), 26);
        // The keys must be there with a null value. For an absent key value() returns an undefined
        // QJsonValue, for which isNull() is false.
        QVERIFY(event.value("band").isNull());
        QVERIFY(event.value("kind").isNull());
        QVERIFY(event.value("occupancy_pct").isNull());
    }
}

void CliWatchTest::eventsFileIsAppendedTo()
{
    QVERIFY(writeRecording(path("night.csv"), ovenRecording()));
    const QByteArray earlier = "{\"state\":\"start\"}\n";
    QFile file(path("events.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    // Closing flushes the line to disk before the program opens the same file.
    file.close();

    const CliRun run =
        runCli({"watch", path("night.csv"), "--rule", kOvenRule, "--events", path("events.jsonl")});

    QCOMPARE(run.status, 0);
    const QByteArray content = fileContent(path("events.jsonl"));
    QVERIFY(content.startsWith(earlier));
    // The earlier line and the start and end of the oven.
    QCOMPARE(content.count('\n'), 3);
}

void CliWatchTest::commandSeesTheAlertInItsEnvironment()
{
    QVERIFY(writeRecording(path("night.csv"), ovenRecording()));
    // Writes the eight variables on one line, split by a bar, and appends it to the file named by
    // its first argument, so the two runs leave two lines in the order they ran.
    QVERIFY(writeScript(path("hook.sh"),
                        "printf '%s|%s|%s|%s|%s|%s|%s|%s\\n' \"$MORV_RULE\" \"$MORV_STATE\" "
                        "\"$MORV_CHANNELS\" \"$MORV_KIND\" \"$MORV_LEVEL\" \"$MORV_BAND\" "
                        "\"$MORV_OCCUPANCY\" \"$MORV_TIME\" >> \"$1\"\n"));

    // Both paths are in quotes, so a folder name with a space would still arrive as one argument.
    const CliRun run = runCli({"watch", path("night.csv"), "--rule", kOvenRule, "--exec",
                               QStringLiteral("\"%1\" \"%2\"").arg(path("hook.sh"), path("seen"))});

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList seen =
        QString::fromUtf8(fileContent(path("seen"))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(seen.size(), 2);
    const QStringList states{"start", "end"};
    const qint64 times[] = {kStartMs + 3000, kStartMs + 7800};
    for (int i = 0; i < 2; ++i) {
        const QStringList fields = seen.at(i).split('|');
        // Kind, band and occupancy don't apply to a channel rule and come through as empty text,
        // which keeps the number of fields at eight.
        QCOMPARE(fields.mid(0, 7),
                 (QStringList{kOvenRule, states.at(i), "44-56", "", "26", "", ""}));
        QCOMPARE(QDateTime::fromString(fields.at(7), Qt::ISODateWithMs).toMSecsSinceEpoch(),
                 times[i]);
    }
}

void CliWatchTest::commandRunsWithoutAShell()
{
    QVERIFY(writeRecording(path("night.csv"), ovenRecording()));

    const CliRun run = runCli({"watch", path("night.csv"), "--rule", kOvenRule, "--exec",
                               "printf \"%s|%s\\n\" $MORV_STATE \"two words\""});

    QCOMPARE(run.status, 0);
    // The variable's name arrives as plain text because no shell expands it, while the quotes
    // still keep `two words` as one argument. The command's output turns up on the error stream,
    // leaving standard output to the alerts. It appears twice, for the start and the end.
    QCOMPARE(run.err, "$MORV_STATE|two words\n$MORV_STATE|two words\n");
}

void CliWatchTest::failingCommandIsReportedAndTheWatchGoesOn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("failure");

    QTest::newRow("non-zero exit") << "false"
                                   << "code de sortie 1";
    // Here the command names a shell itself, and that shell expands `$$` to its own process number
    // and so ends by a signal.
    QTest::newRow("crash") << "sh -c \"kill -SEGV $$\""
                           << "arrêtée brutalement";
    QTest::newRow("no such program") << "no-such-hook --now"
                                     << "introuvable";
    // HERE becomes the path of the recording, a file that exists but has no execute permission,
    // unlike the row above where nothing is found.
    QTest::newRow("not a program") << "HERE"
                                   << "pas exécutable";
}

void CliWatchTest::failingCommandIsReportedAndTheWatchGoesOn()
{
    QFETCH(QString, command);
    QFETCH(QString, failure);
    QVERIFY(writeRecording(path("night.csv"), ovenRecording()));
    command.replace("HERE", path("night.csv"));

    const CliRun run = runCli({"watch", path("night.csv"), "--rule", kOvenRule, "--exec", command});

    QCOMPARE(run.status, 0);
    // Both alerts are still printed in full: a failure at the first doesn't stop the replay or the
    // second command.
    QCOMPARE(run.text(), ovenLine(3000, "début") + '\n' + ovenLine(7800, "fin") + '\n');
    const QStringList errors = run.err.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    // The first 11 characters are dropped, the length of a date and a space, because the message
    // gives the time of day alone.
    const QStringList when{lineTime(kStartMs + 3000).mid(11), lineTime(kStartMs + 7800).mid(11)};
    const QStringList states{"début", "fin"};
    for (int i = 0; i < 2; ++i) {
        const QString expected = QStringLiteral("morvelandike-cli watch : commande « %1 » (%2 de "
                                                "« %3 » à %4) : %5")
                                     .arg(command, states.at(i), kOvenRule, when.at(i), failure);
        // Just the beginning is compared, so further detail may follow the reason.
        QVERIFY2(errors.at(i).startsWith(expected), qPrintable(errors.at(i)));
    }
}

void CliWatchTest::liveBacklogKeepsOnlyTheLatestAlert_data()
{
    QTest::addColumn<int>("backlog");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<int>("dropped");

    // Three alerts while the first one's command runs: live, the second is dropped.
    QTest::newRow("live") << int(HookRunner::Backlog::Latest)
                          << QStringList{"start 1000", "start 3000"} << 1;
    QTest::newRow("replaying a file") << int(HookRunner::Backlog::Every)
                                      << QStringList{"start 1000", "end 2000", "start 3000"} << 0;
}

void CliWatchTest::liveBacklogKeepsOnlyTheLatestAlert()
{
    QFETCH(int, backlog);
    QFETCH(QStringList, runs);
    QFETCH(int, dropped);
    // A command that says when two of its runs overlap, and takes a moment.
    QVERIFY(writeScript(path("slow.sh"), "mkdir \"$1.lock\" || echo overlap >> \"$1\"\n"
                                         "echo \"$MORV_STATE $MORV_TIME\" >> \"$1\"\n"
                                         "sleep 0.3\nrmdir \"$1.lock\"\n"));
    const QString command = QStringLiteral("\"%1\" \"%2\"").arg(path("slow.sh"), path("runs"));
    HookRunner hooks(QProcess::splitCommand(command), command, HookRunner::Backlog(backlog));
    QSignalSpy problems(&hooks, &HookRunner::problem);
    QSignalSpy idle(&hooks, &HookRunner::idle);

    // The three calls follow each other without a return to the event loop, so the first command
    // can't be seen to finish in between. With Latest, the alert at 3000 takes the place of the
    // waiting one at 2000; with Every, both wait their turn.
    hooks.run(eventAt(1000, AlertEvent::State::Start));
    hooks.run(eventAt(2000, AlertEvent::State::End));
    hooks.run(eventAt(3000, AlertEvent::State::Start));

    QVERIFY(idle.wait(kWaitMs));
    QVERIFY(hooks.isIdle());
    // A dropped alert is reported through the same signal as a failure, once here with Latest and
    // not at all with Every.
    QCOMPARE(problems.size(), dropped);
    QStringList seen;
    for (const QString& line :
         QString::fromUtf8(fileContent(path("runs"))).split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(' ');
        // A line of another shape, such as `overlap`, is kept as it stands and makes the
        // comparison below fail visibly.
        if (words.size() == 2)
            seen << words.at(0) + ' ' +
                        QString::number(QDateTime::fromString(words.at(1), Qt::ISODateWithMs)
                                            .toMSecsSinceEpoch());
        else
            seen << line;
    }
    QCOMPARE(seen, runs);
}

void CliWatchTest::killedDuringAFloodOfAlertsLeavesWholeLines()
{
    // Frames 1.2 s apart under a rule of 1 s without frames: two alerts a frame, tens of
    // thousands written as fast as the file takes them.
    QList<Sweep> sweeps;
    // A duration and a step of 1 ms give a single sweep. The silence after it starts an alert at
    // 1.0 s, and the next sweep ends it at 1.2 s, so 20000 sweeps give nearly 40000 lines.
    for (int i = 0; i < 20000; ++i)
        sweeps += sweepsWith(kStartMs + i * 1200, 1, 1, {});
    QVERIFY(writeRecording(path("flood.csv"), sweeps));
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.start(cliExecutable(), {"watch", path("flood.csv"), "--rule", "no-frames for 1s",
                                "--events", path("events.jsonl")});
    QVERIFY(cli.waitForStarted());
    // Waits until writing is well under way and then strikes while the flood goes on.
    QTRY_VERIFY_WITH_TIMEOUT(fileContent(path("events.jsonl")).count('\n') >= 20, kWaitMs);

    ::kill(pid_t(cli.processId()), SIGKILL);
    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit); // killed before the file's end

    QString fault;
    const QList<QJsonObject> events = jsonLines(fileContent(path("events.jsonl")), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(events.size() >= 20);
}

void CliWatchTest::kindRuleFiresOnceForAnOven_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<double>("sweepMs");
    QTest::newRow("line rate") << 1u << kLineRateSweepMs;
    QTest::newRow("5 frames/s") << 2u << kFiveFramesSweepMs;
}

// The simulator's oven, heating once in the scene: one start within a few seconds of its
// start, one end once the source list takes it for ended.
void CliWatchTest::kindRuleFiresOnceForAnOven()
{
    QFETCH(quint32, seed);
    QFETCH(double, sweepMs);
    // A second run of the same scene, with the seed and pace used for the recording, just to learn
    // when its sources were really on. The sweeps it returns are discarded.
    Scene scene(seed, SceneKind::Microwave, sweepMs);
    const QList<Sweep> sweeps = sceneSweeps(SceneKind::Microwave, seed, sweepMs, 240);
    // Goes on to 240 s, the length asked of sceneSweeps(), so that the sources played cover the
    // same stretch.
    while (scene.nextSweepMs() < 240000.0)
        scene.sweep(kFirstChannel, kLastChannel);
    QList<TimeSpan> heating;
    for (const PlayedSource& played : scene.playedSources()) {
        if (played.kind == SourceKind::Microwave)
            heating += played.times;
    }
    // With a single heating the scene allows exactly one start and one end; more would make the
    // event count below meaningless.
    QCOMPARE(heating.size(), 1);
    QVERIFY(writeRecording(path("kitchen.csv"), sweeps));

    const CliRun run = runCli({"watch", path("kitchen.csv"), "--rule", "kind microwave", "--events",
                               path("events.jsonl")});

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QString fault;
    const QList<QJsonObject> events = jsonLines(fileContent(path("events.jsonl")), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(0).value("state").toString(), "start");
    QCOMPARE(events.at(1).value("state").toString(), "end");
    QCOMPARE(events.at(0).value("kind").toString(), "microwave");
    // Events carry times since 1970 and the scene counts from its own start, so the start is taken
    // off before comparing.
    const qint64 sceneStartMs = kSceneStart.toMSecsSinceEpoch();
    const double startMs = events.at(0).value("time_ms").toDouble() - double(sceneStartMs);
    const double endMs = events.at(1).value("time_ms").toDouble() - double(sceneStartMs);
    constexpr double kLeewayMs = 5000;
    QVERIFY2(std::abs(startMs - heating.first().startMs) < kLeewayMs,
             qPrintable(QStringLiteral("%1 against %2").arg(startMs).arg(heating.first().startMs)));
    // The source list takes a source for ended once it has been silent for 10 s.
    const double endLateMs = endMs - heating.first().endMs;
    // The end may come 0 to 15 s after the oven stops: 10 s of silence and 5 s of leeway. An end
    // before the oven stopped is an error, while the start may be off in either direction.
    QVERIFY2(endLateMs >= 0 && endLateMs < 10000 + kLeewayMs,
             qPrintable(QStringLiteral("%1 against %2").arg(endMs).arg(heating.first().endMs)));
}

// The words in capitals stand for paths in a folder that doesn't exist yet at this point; the test
// replaces them in the command and in the expected error.
void CliWatchTest::refusals_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error");

    const QString help = " (voir morvelandike-cli watch --help)\n";
    QTest::newRow("no rule") << QStringList{"watch", "FILE"}
                             << "morvelandike-cli watch : aucune règle : --rule RÈGLE" + help;
    QTest::newRow("nothing to watch")
        << QStringList{"watch", "--rule", "kind carrier"}
        << "morvelandike-cli watch : périphérique ou fichier manquant" + help;
    // Columns count from 1: `channel 40-60 level >= ` is 23 characters long, so the faulty 40
    // begins at column 24. The valid rule before it doesn't save the command.
    QTest::newRow("a bad rule among good ones")
        << QStringList{"watch",  "FILE",
                       "--rule", "no-frames for 10s",
                       "--rule", "channel 40-60 level >= 40 for 5s"}
        << "morvelandike-cli watch : règle « channel 40-60 level >= 40 for 5s », colonne 24 : "
           "niveau « 40 » invalide : un entier de 0 à 31" +
               help;
    QTest::newRow("an unknown kind")
        << QStringList{"watch", "FILE", "--rule", "kind toaster"}
        << "morvelandike-cli watch : règle « kind toaster », colonne 6 : type « toaster » "
           "inconnu : wifi, hopper, ble, zigbee, carrier, microwave ou wideband" +
               help;
    QTest::newRow("empty command")
        << QStringList{"watch", "FILE", "--rule", "no-frames for 1s", "--exec", "  "}
        << "morvelandike-cli watch : commande vide pour --exec" + help;
    QTest::newRow("threshold off the scale")
        << QStringList{"watch", "FILE", "--rule", "no-frames for 1s", "--threshold", "32"}
        << "morvelandike-cli watch : seuil « 32 » invalide : un niveau de 0 à 31" + help;
    QTest::newRow("missing file") << QStringList{"watch", "NONE", "--rule", "no-frames for 1s"}
                                  << "morvelandike-cli watch : NONE : introuvable\n";
    // The text stops at the opening bracket because the reason after it comes from the system.
    QTest::newRow("events file in a missing folder")
        << QStringList{"watch", "FILE", "--rule", "no-frames for 1s", "--events", "NOFOLDER"}
        << "morvelandike-cli watch : impossible d'ouvrir NOFOLDER (";
    // Opening a named pipe for writing normally blocks until someone reads from it. The program
    // has to notice the file's type and refuse, or this row would hang.
    QTest::newRow("events file is a named pipe")
        << QStringList{"watch", "FILE", "--rule", "no-frames for 1s", "--events", "PIPE"}
        << "morvelandike-cli watch : impossible d'ouvrir PIPE (ce n'est pas un fichier ordinaire "
           "mais un tube nommé (FIFO))\n";
}

void CliWatchTest::refusals()
{
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    QVERIFY(writeRecording(path("night.csv"), ovenRecording()));
    QVERIFY(makeFifo(path("pipe")));
    const QMap<QString, QString> names{{"FILE", path("night.csv")},
                                       {"NONE", path("none.csv")},
                                       {"NOFOLDER", path("no/events.jsonl")},
                                       {"PIPE", path("pipe")}};
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        words.replaceInStrings(name.key(), name.value());
        // The error is changed along with the words, since the messages quote the path as it was
        // given.
        error.replace(name.key(), name.value());
    }

    const CliRun run = runCli(words);

    QCOMPARE(run.status, 2);
    // Refused before any alert is printed, although the recording does hold an oven.
    QCOMPARE(run.out, QByteArray());
    // An expected text that ends in a newline is the complete error output; otherwise it is the
    // beginning.
    if (error.endsWith('\n'))
        QCOMPARE(run.err, error);
    else
        QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(CliWatchTest)
#include "tst_cli_watch.moc"
