/*
 * Runs the built companion as a separate process on recordings made for the purpose, and checks
 * the exit status and output of its events and stats commands. A test builds sweeps, either from a
 * simulated scene or from fixed levels, writes them to a CSV file in a temporary directory and
 * hands that path to the command. The expected sources of a scene come from replaying it with the
 * same seed, so the recording and the replay have to cover the same length of time. The other
 * tests use hand-picked levels whose rows, table lines and points are known in advance.
 */
#include "CliRun.h"
#include "RecordingCsv.h"
#include "RecordingFixture.h"
#include "SceneSweeps.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The data table carries SceneKind as a column, so the type is declared to Qt's metatype system
// here, at global scope and ahead of its first use.
Q_DECLARE_METATYPE(SceneKind)

namespace {

// What the companion did, run as users run it, in a French locale unless told otherwise.
struct Run {
    // Stays -1, with both streams empty, when the process does not start or is still running after
    // 60 s, so that no expected status matches.
    int status = -1;
    QByteArray out;
    QString err;
};

Run runCompanion(const QStringList& arguments,
                 const QString& locale = QStringLiteral("fr_FR.UTF-8"))
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the single LC_ categories, so those inherited from the machine
    // running the tests do not apply.
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    cli.setProcessEnvironment(environment);
    cli.start(cliExecutable(), arguments);
    Run run;
    if (!cli.waitForFinished(60000))
        return run;
    run.status = cli.exitCode();
    run.out = cli.readAllStandardOutput();
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

// Every `stepMs` for `seconds` from noon, a floor of level 3 with these channels raised.
QList<Sweep> steadySweeps(const QString& levels, int seconds, qint64 stepMs = 200)
{
    // With 30 s and the default step of 200 ms this makes 150 sweeps, at 0, 200 and so on up to
    // 29800 ms; the end itself is left out.
    QList<Sweep> sweeps;
    for (qint64 ms = 0; ms < seconds * 1000; ms += stepMs) {
        Sweep sweep;
        sweep.timeMs = kSceneStart.toMSecsSinceEpoch() + ms;
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            sweep.setLevel(k, 3);
        // Each entry reads channel=level, so "60=25 61=25" raises two channels. This has to follow
        // the floor loop, which would otherwise overwrite the raised levels.
        for (const QString& entry : levels.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            sweep.setLevel(entry.section(QLatin1Char('='), 0, 0).toInt(),
                           entry.section(QLatin1Char('='), 1, 1).toInt());
        sweeps.append(sweep);
    }
    return sweeps;
}

// Splits the lines after the header at each semicolon without regard to quotes, so a quoted cell
// holding a semicolon would give extra cells. The empty piece after the last newline is skipped.
QList<QByteArrayList> csvRows(const QByteArray& csv)
{
    QList<QByteArrayList> rows;
    const QByteArrayList lines = csv.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            rows.append(lines[i].split(';'));
    }
    return rows;
}

} // namespace

// events lists the sources of a recording; stats --advice advises a channel and says why.
class CliEventsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row. Replacing the old
    // directory object deletes its files, so no recording carries over.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Each row holds the three values a Scene is built from. They must have exactly the column
    // types, hence 1u for a quint32.
    void theSourcesOfASceneWithTheirKinds_data()
    {
        QTest::addColumn<SceneKind>("kind");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<double>("sweepMs");
        QTest::newRow("a sender and a hopper, line rate")
            << SceneKind::SenderBluetooth << 1u << kLineRateSweepMs;
        QTest::newRow("an oven and a hopper, 5 frames/s")
            << SceneKind::MicrowaveBluetooth << 2u << kFiveFramesSweepMs;
        QTest::newRow("a network and Zigbee, line rate")
            << SceneKind::ZigbeeWifi << 3u << kLineRateSweepMs;
        QTest::newRow("a network and BLE, 5 frames/s")
            << SceneKind::WifiBle << 4u << kFiveFramesSweepMs;
    }

    void theSourcesOfASceneWithTheirKinds()
    {
        QFETCH(SceneKind, kind);
        QFETCH(quint32, seed);
        QFETCH(double, sweepMs);
        const QString recording = m_dir->filePath(QStringLiteral("scene.csv"));
        // 120 s is the span sceneOf replays; with another length the file and the replay could
        // hold different sources.
        QVERIFY(writeRecording(recording, sceneSweeps(kind, seed, sweepMs, 120)));

        const Run run =
            runCompanion({QStringLiteral("events"), recording, QStringLiteral("--csv")});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith("first_seen;last_seen;first_channel;last_channel;kind;detail;"
                                   "active_pct;peak_level;peak_dbm;why\n"));
        // Kind and detail joined make one key. A set ignores order and repeats, so the number of
        // rows per source is not checked here.
        QSet<QByteArray> listed;
        for (const QByteArrayList& row : csvRows(run.out)) {
            QCOMPARE(row.size(), 10);
            listed.insert(row[4] + row[5]);
        }
        // What the scene played, every kind of it with its channel where it has one.
        QSet<QByteArray> played;
        // A planChannel of 0 adds nothing to the key, while 6 would append "6", to match the
        // detail cell of the row.
        for (const PlayedSource& source : sceneOf(kind, seed, sweepMs))
            played.insert(sourceKindKey(source.kind).toLatin1() +
                          (source.planChannel ? QByteArray::number(source.planChannel) : ""));
        QCOMPARE(listed, played);
    }

    // The last sweep falls 29.8 s after noon, so last_seen is 12:00:29.800 and not 12:00:30.
    // Numbers keep a decimal point, 100.0 and -48.34, although the process runs in a French
    // locale.
    void aRowForMachines()
    {
        // A sender on channels 60 and 61 at level 25 for 30 s from noon, at 5 frames/s.
        const QString recording = m_dir->filePath(QStringLiteral("sender.csv"));
        QVERIFY(writeRecording(recording, steadySweeps(QStringLiteral("60=25 61=25"), 30)));
        const Run run =
            runCompanion({QStringLiteral("events"), recording, QStringLiteral("--csv")});
        QCOMPARE(run.status, 0);
        const QList<QByteArrayList> rows = csvRows(run.out);
        QCOMPARE(rows.size(), 1);
        const QByteArrayList row = rows.front();
        QCOMPARE(row.mid(0, 9),
                 (QByteArrayList{"2026-12-17T12:00:00.000", "2026-12-17T12:00:29.800", "60", "61",
                                 "carrier", "", "100.0", "25", "-48.34"}));
        // The reason is free text, so only its presence is checked.
        QVERIFY(!row[9].isEmpty());
    }

    void aTableForPeopleInTheirLanguage()
    {
        const QString recording = m_dir->filePath(QStringLiteral("sender.csv"));
        QVERIFY(writeRecording(recording, steadySweeps(QStringLiteral("60=25 61=25"), 30)));
        const Run run = runCompanion({QStringLiteral("events"), recording});
        QCOMPARE(run.status, 0);
        // Decoded before splitting, so that É counts as one character when column positions are
        // compared below.
        const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
        QVERIFY2(lines[0].contains(QStringLiteral("1 sources au seuil 17")), qPrintable(lines[0]));
        QVERIFY(lines[2].startsWith(QStringLiteral("Début")));
        QVERIFY(lines[2].contains(QStringLiteral("Pourquoi")));
        // Times are cut to whole seconds, 29.800 becoming 29, and channels 60 and 61 appear as
        // 2.460 and 2.461.
        QVERIFY2(lines[3].startsWith(QStringLiteral("2026-12-17 12:00:00  2026-12-17 12:00:29  "
                                                    "2.460-2.461")),
                 qPrintable(lines[3]));
        QVERIFY(lines[3].contains(QStringLiteral("Émetteur continu")));
        QVERIFY(lines[3].contains(QStringLiteral("100,0")));
        QVERIFY(lines[3].contains(QStringLiteral("-48,34")));
        // The title's columns stand over their values.
        QCOMPARE(lines[3].indexOf(QStringLiteral("Émetteur")),
                 lines[2].indexOf(QStringLiteral("Source")));
    }

    // Status 0 goes with sources found or help shown, 1 with nothing to list, and 2 with a wrong
    // command line or a file that is not there. The default threshold is 17, so level 16 yields
    // nothing, and a threshold of 26 leaves out a sender at 25.
    void whatItReturns_data()
    {
        QTest::addColumn<QStringList>("arguments"); // FILE stands for the recording
        QTest::addColumn<QString>("levels");        // of the recording, empty for none written
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("sources") << QStringList{"FILE"} << "60=25" << 0 << "";
        QTest::newRow("nothing at the threshold") << QStringList{"FILE"} << "60=16" << 1 << "";
        QTest::newRow("a higher threshold")
            << QStringList{"FILE", "--threshold", "26"} << "60=25" << 1 << "";
        QTest::newRow("no frame") << QStringList{"FILE"} << "-" << 1 << "aucune trame";
        QTest::newRow("no such file") << QStringList{"missing.csv"} << "" << 2 << "missing.csv";
        QTest::newRow("no file") << QStringList{} << "" << 2 << "fichier manquant";
        QTest::newRow("two files")
            << QStringList{"FILE", "FILE"} << "60=25" << 2 << "un seul fichier";
        QTest::newRow("a threshold off the scale")
            << QStringList{"FILE", "--threshold", "32"} << "60=25" << 2 << "seuil « 32 »";
        QTest::newRow("an unknown option")
            << QStringList{"FILE", "--bands"} << "60=25" << 2 << "--bands";
        QTest::newRow("help") << QStringList{"--help"} << "" << 0 << "";
    }

    void whatItReturns()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, levels);
        QFETCH(int, status);
        QFETCH(QString, said);
        const QString recording = m_dir->filePath(QStringLiteral("recording.csv"));
        if (levels == QLatin1String("-")) { // a recording's header, and nothing after it
            QFile file(recording);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(recording_csv::header()) > 0);
        } else if (!levels.isEmpty())
            QVERIFY(writeRecording(recording, steadySweeps(levels, 5)));
        // The path is not known when the data rows are built, since init makes a new directory for
        // each row; FILE holds its place until here.
        arguments.replaceInStrings(QStringLiteral("FILE"), recording);
        const Run run =
            runCompanion(QStringList{QStringLiteral("events")} + arguments, QStringLiteral("C"));
        QCOMPARE(run.status, status);
        // An empty text is contained in any output, so for the silent rows it is the newline count
        // below that does the checking.
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QCOMPARE(run.err.count(QLatin1Char('\n')), said.isEmpty() ? 0 : 1);
    }

    // The sender fills channel 6 in the first plan and channel 5 in the second, at 100,0 % and 300
    // points. The channels with 0 points tie: the lowest is advised and the others are named as
    // equally calm.
    void statsAdvisesAChannelAndSaysWhy_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("1, 6 and 11")
            << QStringList{"--advice"}
            << QStringList{"Conseil : canal 1",
                           "11 est aussi calme",
                           "Raisons (le moins de points, le plus calme) :",
                           "  canal 1 : occupation 0,0 % (0 points)",
                           "  canal 6 : occupation 100,0 %, sources : Émetteur continu "
                           "(300 points)",
                           "  canal 11 : occupation 0,0 % (0 points)"};
        QTest::newRow("1, 5, 9 and 13")
            << QStringList{"--advice", "--channels", "1-5-9-13"}
            << QStringList{"Conseil : canal 1",
                           "9 et 13 sont aussi calmes",
                           "Raisons (le moins de points, le plus calme) :",
                           "  canal 1 : occupation 0,0 % (0 points)",
                           "  canal 5 : occupation 100,0 %, sources : Émetteur continu "
                           "(300 points)",
                           "  canal 9 : occupation 0,0 % (0 points)",
                           "  canal 13 : occupation 0,0 % (0 points)"};
    }

    void statsAdvisesAChannelAndSaysWhy()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, lines);
        // A strong sender on 2.436 to 2.440 GHz, in the blocks of channels 5 and 6 only.
        const QString recording = m_dir->filePath(QStringLiteral("sender.csv"));
        QVERIFY(writeRecording(recording,
                               steadySweeps(QStringLiteral("36=30 37=30 38=30 39=30 40=30"), 30)));
        const Run run = runCompanion(QStringList{QStringLiteral("stats"), recording} + options);
        QCOMPARE(run.status, 0);
        const QStringList printed = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
        // Skips the three lines printed before the advice and compares as many as the row lists;
        // what follows them is not checked.
        QCOMPARE(printed.mid(3, lines.size()), lines);
    }

private:
    // Plays the scene again without keeping its sweeps, to learn which sources it contained. Its
    // arguments, the channel range and the limit of 120000 ms must match what sceneSweeps was
    // given for the recording.
    static QList<PlayedSource> sceneOf(SceneKind kind, quint32 seed, double sweepMs)
    {
        Scene scene(seed, kind, sweepMs);
        while (scene.nextSweepMs() < 120000)
            scene.sweep(kFirstChannel, kLastChannel);
        return scene.playedSources();
    }

    // The files disappear when init replaces this object or the test object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// No test needs a display, so a QCoreApplication is enough. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(CliEventsTest)
#include "tst_cli_events.moc"
