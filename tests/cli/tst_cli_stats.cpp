/*
 * Runs the `stats` subcommand on small inputs built here and compares exit status, output and
 * error text with written-out expectations. Before each data row init() lays a fresh folder and a
 * raw log of kTicks, so a test may write beside the log without touching another. Qt Test calls
 * the data functions ahead of init(), which is why their rows carry placeholders instead of paths.
 * Status 0 goes with figures, 1 with readable input that holds no frame, and 2 with misuse or
 * unusable input. Time bounds are also checked directly on TimeWindow, without running the
 * command.
 */
#include "CliRun.h"
#include "LogRecord.h"
#include "PtyBoard.h"
#include "RecordingCsv.h"
#include "TimeWindow.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <limits>

namespace {

// What the board sent, one receive tick each, a second apart from 14:05:09: a frame split
// across two ticks behind a line that is no frame, a short frame with a received 0, and two
// frames from channel 10 on. Channels 7 to 9 and 13 on are never seen.
const QByteArrayList kTicks = {
    "PROG\r\nnbr:1-2;05;",
    "07;09\r\nnbr:1-5;00;06\r\n",
    "nbr:10-2;31;21;16\r\n",
    "nbr:10-2;17;18;20\r\n",
};
// Local time. Tick i is stamped i seconds later, so the four ticks run from 14:05:09 to 14:05:12,
// and the expected headings and time windows below depend on these values.
const QDateTime kFirstTick(QDate(2026, 12, 17), QTime(14, 5, 9));

// The raw log as the program writes it, stamps in a French locale.
QByteArray rawLog(const QByteArrayList& ticks)
{
    QByteArray log;
    // One record per tick, so a frame cut between ticks is also cut between records. The
    // expectations count such a frame at the stamp that completes it: the first frame begins at
    // 14:05:09 but belongs to 14:05:10.
    for (qsizetype i = 0; i < ticks.size(); ++i)
        log += logRecord(kFirstTick.addSecs(i), ticks.at(i), QLocale(QLocale::French));
    return log;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    // A short write counts as failure, while empty content passes because 0 bytes written equals
    // its size. The file is flushed and closed as `file` goes out of scope, before a test can run
    // the program on it.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The CSV line that begins with `key;`, or nothing.
QByteArray rowOf(const QByteArray& csv, const QByteArray& key)
{
    for (const QByteArray& line : csv.split('\n')) {
        // The semicolon makes the key match a whole first cell: `wifi-1` must not pick up the line
        // of `wifi-11`.
        if (line.startsWith(key + ';'))
            return line;
    }
    return {};
}

// The cells of the people's table line that begins with `first`.
QStringList cellsOf(const QString& text, const QString& first)
{
    for (const QString& line : text.split('\n')) {
        // Columns are padded with spaces, so runs of them count as one separator. A name of two
        // words gives two cells, and the first matching line wins.
        const QStringList cells = line.split(' ', Qt::SkipEmptyParts);
        if (!cells.isEmpty() && cells.first() == first)
            return cells;
    }
    return {};
}

// A recording far longer than a pipe holds at once.
QByteArray longRecording()
{
    // Sweeps 67 ms apart, 2000 of them, cover just under 134 s: from 14:05:09 to about 14:07:23.
    // With 80 levels a sweep this comes to hundreds of kilobytes, against the 64 KiB a Linux pipe
    // holds by default.
    const qint64 firstMs = kFirstTick.toMSecsSinceEpoch();
    QByteArray csv = recording_csv::header();
    for (int i = 0; i < 2000; ++i) {
        Sweep sweep;
        sweep.timeMs = firstMs + i * 67;
        // The remainder is 0 to 30, so each level is 1 to 31. In the first sweep channel 1 gets 1
        // + 7 = 8 and channel 80 gets 1 + 560 % 31 = 3, and the pattern moves by one level per
        // sweep, which keeps the figures sensitive to lost rows.
        for (int k = 1; k <= 80; ++k)
            sweep.setLevel(k, 1 + (k * 7 + i) % 31);
        csv += recording_csv::row(sweep, firstMs);
    }
    return csv;
}

QDateTime local(const char* iso)
{
    // Text without an offset is read as local time, the same clock that kFirstTick uses.
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
}

} // namespace

// Per-channel and per-band figures of raw logs and recordings, and what stats refuses.
class CliStatsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void channelColumns_data();
    void channelColumns();
    void bandColumns_data();
    void bandColumns();
    void tablesForPeopleInTheirLocale();
    void aRecordingGivesTheFiguresOfTheSameFramesLogged();

    void timeBounds_data();
    void timeBounds();
    void timeWindowSelectsFrames_data();
    void timeWindowSelectsFrames();

    void badInputIsOneLineAndStatus2_data();
    void badInputIsOneLineAndStatus2();
    void aFileWithoutFramesIsStatus1_data();
    void aFileWithoutFramesIsStatus1();
    void theProgramItselfWritesPointsWhateverTheLocale();
    void readsStandardInputThroughAPipe_data();
    void readsStandardInputThroughAPipe();
    void standardInputWithoutFrames_data();
    void standardInputWithoutFrames();
    void aTerminalIsNoInput();

private:
    // Needs the folder made by init(), so it can't be used in a data function.
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    // Replaced for each row; dropping the old object removes its folder and files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the raw log of kTicks, rewritten by init().
    QString m_log;
};

void CliStatsTest::initTestCase()
{
    // Output for people is expected with French number formats. The setting holds for this process
    // alone, so a test that starts the executable and looks at its number formats has to set the
    // child's environment.
    QLocale::setDefault(QLocale::French);
}

void CliStatsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_log = path("log.txt");
    QVERIFY(writeFile(m_log, rawLog(kTicks)));
}

// Levels behind the rows: frame one gives channels 1 to 3 the levels 5, 7, 9. Frame two announces
// 1-5 but carries two fields, and the rows expect channel 1 at 1, channel 3 at 6 and channel 4 at
// 1 again. The last two frames give channels 10 to 12 the levels 31, 21, 16 and then 17, 18, 20.
void CliStatsTest::channelColumns_data()
{
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QByteArray>("row");

    // The received 0 counts as level 1, hence the minimum of 1 and two frames.
    QTest::newRow("split frame and a received 0") << "17" << QByteArray("2.401;2;1;5;-112.21;0.0");
    QTest::newRow("short frame: its last level carries on")
        << "17" << QByteArray("2.403;2;6;9;-99.75;0.0");
    QTest::newRow("short frame: fields come round again")
        << "17" << QByteArray("2.404;1;1;1;-121.68;0.0");
    // A channel without a level keeps its line, with 0 frames and empty cells, so the CSV has the
    // same lines whatever was received.
    QTest::newRow("never seen") << "17" << QByteArray("2.407;0;;;;");
    QTest::newRow("never seen, last channel") << "17" << QByteArray("2.480;0;;;;");
    // The mean is taken over power, not over dBm. Level 31 is -30.00 dBm and level 17 is -72.78
    // dBm; the weaker adds next to nothing, so the mean is half the stronger power, about 3.01 dB
    // lower: -33.01. Averaging the dBm values would give -51.39.
    QTest::newRow("power mean, all at the threshold or above")
        << "17" << QByteArray("2.410;2;17;31;-33.01;100.0");
    QTest::newRow("half above") << "17" << QByteArray("2.412;2;16;20;-66.37;50.0");
    // Of the levels 31 and 17 just the first reaches 21, so the share falls to one frame in two
    // while the other figures stay.
    QTest::newRow("threshold moved") << "21" << QByteArray("2.410;2;17;31;-33.01;50.0");
    QTest::newRow("threshold 0 takes every frame")
        << "0" << QByteArray("2.401;2;1;5;-112.21;100.0");
}

void CliStatsTest::channelColumns()
{
    QFETCH(QString, threshold);
    QFETCH(QByteArray, row);

    const CliRun run = runCli({"stats", m_log, "--csv", "--threshold", threshold});

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith("frequency;frames;min;max;mean_dbm;above_pct\n2.401;"));
    // The heading and one line for each of the 80 channels.
    QCOMPARE(run.out.count('\n'), 81);
    // The first five characters of the expected row are the frequency, such as `2.401`, and serve
    // as its key.
    QCOMPARE(rowOf(run.out, row.left(5)), row);
}

void CliStatsTest::bandColumns_data()
{
    QTest::addColumn<QByteArray>("row");

    // Two of the four frames reach 17, on channel 10. The mean runs over the 13 levels received
    // within channels 2 to 22; one of them is -30.00 dBm and outweighs the rest, giving about -30
    // - 10 log10(13) = -41.13.
    QTest::newRow("Wi-Fi 1: frames with a channel at 17 or above")
        << QByteArray("wifi-1;2-22;50.0;-41.13;-30.00");
    // Channels 4 to 6 got levels in frame two alone, none near 17: occupancy is 0.0, yet the mean
    // and maximum are still given. The maximum of -106.40 dBm is level 6.
    QTest::newRow("Zigbee 11: one frame reached it")
        << QByteArray("zigbee-11;4-6;0.0;-108.10;-106.40");
    // Occupancy is a share of all frames; mean and maximum need a level.
    QTest::newRow("Zigbee 26: never reached") << QByteArray("zigbee-26;79-80;0.0;;");
    QTest::newRow("Bluetooth 37") << QByteArray("ble-37;1-3;0.0;-103.11;-97.23");
}

void CliStatsTest::bandColumns()
{
    QFETCH(QByteArray, row);

    const CliRun run = runCli({"stats", m_log, "--bands", "--csv"});

    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith("band;channels;occupancy_pct;mean_dbm;max_dbm\nwifi-1;"));
    // The heading, 13 Wi-Fi channels, 3 Bluetooth advertising channels and 16 Zigbee channels.
    QCOMPARE(run.out.count('\n'), 1 + 13 + 3 + 16);
    QCOMPARE(rowOf(run.out, row.left(row.indexOf(';'))), row);
}

void CliStatsTest::tablesForPeopleInTheirLocale()
{
    const CliRun channels = runCli({"stats", m_log});
    const CliRun bands = runCli({"stats", m_log, "--bands"});

    QCOMPARE(channels.status, 0);
    const QStringList lines = channels.text().split('\n');
    // The range starts at 14:05:10 and not at the first tick, because the first frame is whole
    // only with the second tick.
    QCOMPARE(lines.at(0), m_log + " : journal brut, 4 trames du 2026-12-17 14:05:10 au "
                                  "2026-12-17 14:05:12");
    QCOMPARE(lines.at(1), QStringLiteral("Seuil : niveau 17 (-72,78 dBm)"));
    QCOMPARE(cellsOf(channels.text(), "2.401"),
             (QStringList{"2.401", "2", "1", "5", "-112,21", "0,0"}));
    // Where the CSV leaves a cell empty, the table shows a dash; cellsOf() would lose an empty
    // cell, since it skips runs of spaces.
    QCOMPARE(cellsOf(channels.text(), "2.407"), (QStringList{"2.407", "0", "-", "-", "-", "-"}));
    // Wi-Fi 3 reaches 17 in one frame of the four; bands no frame reached do not count.
    QVERIFY(channels.text().endsWith("\nCanal Wi-Fi le plus calme : 3 (25,0 %)\n"));

    // The first line that starts with `Zigbee` is channel 11, whose name takes up two cells.
    QCOMPARE(cellsOf(bands.text(), "Zigbee").mid(0, 6),
             (QStringList{"Zigbee", "11", "2.404-2.406", "0,0", "-108,10", "-106,40"}));
    QVERIFY(bands.text().endsWith("\nCanal Wi-Fi le plus calme : 3 (25,0 %)\n"));
}

void CliStatsTest::aRecordingGivesTheFiguresOfTheSameFramesLogged()
{
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    // Sending waits for the event loop, so it happens after `record` has been called below. The
    // ticks then arrive back to back, not a second apart.
    QTimer::singleShot(0, this, [&board] {
        for (const QByteArray& tick : kTicks)
            board.send(tick);
    });
    const QString recording = path("recording.csv");
    QCOMPARE(runCli({"record", board.linkPath(), "--frames", "4", "-o", recording}).status, 0);

    // The two sources hold the same levels but different times, so the comparison covers the CSV
    // output, which shows no times, and not the tables, whose first line does.
    for (const QStringList& options : {QStringList{"--csv"}, QStringList{"--csv", "--bands"}}) {
        const CliRun fromRecording = runCli(QStringList{"stats", recording} + options);
        const CliRun fromLog = runCli(QStringList{"stats", m_log} + options);
        QCOMPARE(fromRecording.status, 0);
        QCOMPARE(fromRecording.out, fromLog.out);
    }
    QVERIFY(runCli({"stats", recording}).text().contains(" : enregistrement CSV, 4 trames du "));
}

// A bound given as a time of day has no date of its own; anchor() settles it from the first sweep.
// The rows use a sweep at 22:00:30 so that most times fall past midnight.
void CliStatsTest::timeBounds_data()
{
    QTest::addColumn<QDateTime>("firstSweep");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QDateTime>("fromMoment"); // invalid: open end
    QTest::addColumn<QDateTime>("toMoment");

    const QDateTime night = local("2026-12-17T22:00:30");
    QTest::newRow("overnight: times of day on the next morning")
        << night << "02:00"
        << "04:00" << local("2026-12-18T02:00") << local("2026-12-18T04:00");
    // A bound without seconds is compared by the minute: 22:00 stays on the first sweep's day
    // although that sweep comes 30 s later. With seconds written, 22:00:29 is already past and
    // moves to the next day.
    QTest::newRow("the first sweep's own minute is that day")
        << night << "22:00"
        << "" << local("2026-12-17T22:00") << QDateTime();
    QTest::newRow("a second before the first sweep is the next day")
        << night << "22:00:29"
        << "" << local("2026-12-18T22:00:29") << QDateTime();
    // 23:00 would still come after the first sweep that evening, but it lies before 23:30 and so
    // moves on by a day.
    QTest::newRow("to comes after from")
        << night << "23:30"
        << "23:00" << local("2026-12-17T23:30") << local("2026-12-18T23:00");
    QTest::newRow("to alone, one-digit hour") << night << ""
                                              << "6:15" << QDateTime() << local("2026-12-18T06:15");
    QTest::newRow("dates written in full, T or blank")
        << night << "2026-12-17T23:00"
        << "2026-12-18 01:02:03" << local("2026-12-17T23:00") << local("2026-12-18T01:02:03");
}

void CliStatsTest::timeBounds()
{
    QFETCH(QDateTime, firstSweep);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QDateTime, fromMoment);
    QFETCH(QDateTime, toMoment);
    const auto bound = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : readTimeBound(text);
    };
    // Checked before the window is built: text that could not be read would otherwise turn into an
    // open end and the row would test something else.
    QVERIFY(from.isEmpty() || bound(from));
    QVERIFY(to.isEmpty() || bound(to));

    TimeWindow window(bound(from), bound(to));
    window.anchor(firstSweep.toMSecsSinceEpoch());

    // Each end where the window lets frames in: from its first moment, up to (not at) `to`.
    if (fromMoment.isValid()) {
        const qint64 from = fromMoment.toMSecsSinceEpoch();
        QVERIFY(!window.contains(from - 1));
        QVERIFY(window.contains(from));
    } else {
        QVERIFY(window.contains(std::numeric_limits<qint64>::min()));
    }
    if (toMoment.isValid()) {
        const qint64 to = toMoment.toMSecsSinceEpoch();
        QVERIFY(window.contains(to - 1));
        QVERIFY(!window.contains(to));
    } else {
        // One below the largest value, because an upper end is itself excluded and an open one may
        // be held as that largest value.
        QVERIFY(window.contains(std::numeric_limits<qint64>::max() - 1));
    }
}

// Both frames with channel 1 count at 14:05:10; those with channel 10 come at 14:05:11 and
// 14:05:12. The second 14:05:11 as a bound therefore splits the log cleanly in two.
void CliStatsTest::timeWindowSelectsFrames_data()
{
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<QByteArray>("channel1");
    QTest::addColumn<QByteArray>("channel10");

    QTest::newRow("from included")
        << QStringList{"--from", "14:05:11"} << QByteArray("2.401;0;") << QByteArray("2.410;2;");
    QTest::newRow("to excluded") << QStringList{"--to", "14:05:11"} << QByteArray("2.401;2;")
                                 << QByteArray("2.410;0;");
    QTest::newRow("one second") << QStringList{"--from", "2026-12-17T14:05:12", "--to", "14:05:13"}
                                << QByteArray("2.401;0;") << QByteArray("2.410;1;");
    // A window that misses the log still gives a full table of zeros and status 0, unlike a file
    // that holds no frame at all.
    QTest::newRow("after the end")
        << QStringList{"--from", "15:00"} << QByteArray("2.401;0;") << QByteArray("2.410;0;");
}

void CliStatsTest::timeWindowSelectsFrames()
{
    QFETCH(QStringList, window);
    QFETCH(QByteArray, channel1);
    QFETCH(QByteArray, channel10);

    const CliRun run = runCli(QStringList{"stats", m_log, "--csv"} + window);

    QCOMPARE(run.status, 0);
    QVERIFY(rowOf(run.out, "2.401").startsWith(channel1));
    QVERIFY(rowOf(run.out, "2.410").startsWith(channel10));
}

// LOG and DIR stand for the log and the folder, which don't exist yet here; the test puts the real
// paths into both the words and the error.
void CliStatsTest::badInputIsOneLineAndStatus2_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error"); // how the line begins

    const QString misuse = " (voir morvelandike-cli stats --help)\n";
    QTest::newRow("no file") << QStringList{"stats"}
                             << "morvelandike-cli stats : fichier manquant" + misuse;
    QTest::newRow("two files") << QStringList{"stats", "LOG", "LOG"}
                               << "morvelandike-cli stats : un seul fichier à la fois" + misuse;
    QTest::newRow("threshold above 31")
        << QStringList{"stats", "LOG", "--threshold", "32"}
        << "morvelandike-cli stats : seuil « 32 » invalide : un niveau de 0 à 31" + misuse;
    QTest::newRow("time in words")
        << QStringList{"stats", "LOG", "--to", "midi"}
        << "morvelandike-cli stats : heure « midi » invalide pour --to : AAAA-MM-JJTHH:MM[:SS] "
           "ou HH:MM[:SS]" +
               misuse;
    QTest::newRow("date alone")
        << QStringList{"stats", "LOG", "--from", "2026-12-17"}
        << "morvelandike-cli stats : heure « 2026-12-17 » invalide pour --from : "
           "AAAA-MM-JJTHH:MM[:SS] ou HH:MM[:SS]" +
               misuse;
    // Dates are needed to get this refusal: with times of day alone, a `--to` before `--from`
    // would move to the next day.
    QTest::newRow("window the wrong way round")
        << QStringList{"stats", "LOG", "--from", "2026-12-17T15:00", "--to", "2026-12-17T14:00"}
        << "morvelandike-cli stats : --to ne vient pas après --from dans cet enregistrement" +
               misuse;
    QTest::newRow("missing file") << QStringList{"stats", "DIR/none.txt"}
                                  << "morvelandike-cli stats : Le fichier « DIR/none.txt » n'a pas "
                                     "pu être lu : Fichier ou dossier introuvable\n";
    QTest::newRow("folder") << QStringList{"stats", "DIR"}
                            << "morvelandike-cli stats : Le fichier « DIR » n'a pas pu être lu : "
                               "ce n'est pas un fichier ordinaire";
    QTest::newRow("empty file")
        << QStringList{"stats", "DIR/empty.txt"}
        << "morvelandike-cli stats : Le fichier « DIR/empty.txt » est vide.\n";
    QTest::newRow("neither log nor recording")
        << QStringList{"stats", "DIR/notes.txt"}
        << "morvelandike-cli stats : Le fichier « DIR/notes.txt » n'est ni un journal brut "
           "(log.txt) ni un enregistrement CSV de l'analyse.\n";
}

void CliStatsTest::badInputIsOneLineAndStatus2()
{
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    QVERIFY(writeFile(path("empty.txt"), {}));
    // Near misses of both formats: a semicolon heading that isn't the recording's, and a line with
    // `nbr:` but no stamp.
    QVERIFY(writeFile(path("notes.txt"), "frequency;level\n2.401;12\nnbr: is no stamp\n"));
    words.replaceInStrings("LOG", m_log).replaceInStrings("DIR", m_dir->path());
    error.replace("DIR", m_dir->path());

    const CliRun run = runCli(words);

    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    // One line, naming the file; the reader's own words may go on after the part shown.
    QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
    QVERIFY(run.err.endsWith('\n'));
    QCOMPARE(run.err.count('\n'), 1);
}

void CliStatsTest::aFileWithoutFramesIsStatus1_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("damaged"); // and so told first

    QTest::newRow("raw log of answers only")
        << rawLog({"PROG\r\nID:07 CYWM6935\r\n"}) << QStringList{} << false;
    QTest::newRow("recording without rows")
        << recording_csv::header() << QStringList{"--csv"} << false;
    // The heading is right, so the file is taken for a recording; its one row is dropped and
    // reported before the message that no frame was found.
    QTest::newRow("recording of unreadable rows")
        << recording_csv::header() + "2026-12-17T14:05:09.123;x;12\n"
        << QStringList{"--bands"} << true;
}

void CliStatsTest::aFileWithoutFramesIsStatus1()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    QFETCH(bool, damaged);
    const QString file = path("noframes.txt");
    QVERIFY(writeFile(file, content));

    const CliRun run = runCli(QStringList{"stats", file} + options);

    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.endsWith("morvelandike-cli stats : " + file + " ne contient aucune trame\n"),
             qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), damaged ? 2 : 1);
}

void CliStatsTest::theProgramItselfWritesPointsWhateverTheLocale()
{
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the other LC_ variables, so a setting inherited from
    // the caller can't decide the outcome.
    environment.insert("LC_ALL", "fr_FR.UTF-8");
    environment.insert("LANG", "fr_FR.UTF-8");
    cli.setProcessEnvironment(environment);

    cli.start(cliExecutable(), {"stats", m_log, "--csv"});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 0);
    // Byte for byte the same CSV, points included, while the table of the next run shows the comma
    // of the French locale.
    QCOMPARE(cli.readAllStandardOutput(), runCli({"stats", m_log, "--csv"}).out);

    cli.start(cliExecutable(), {"stats", m_log});
    QVERIFY(cli.waitForFinished());
    QVERIFY(cli.readAllStandardOutput().contains("Seuil : niveau 17 (-72,78 dBm)"));

    cli.start(cliExecutable(), {"stats", path("none.txt")});
    QVERIFY(cli.waitForFinished());
    QCOMPARE(cli.exitCode(), 2);
    QCOMPARE(cli.readAllStandardError().count('\n'), 1);
}

void CliStatsTest::readsStandardInputThroughAPipe_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("a raw log") << rawLog(kTicks) << QStringList{"--csv"};
    QTest::newRow("a raw log, by band") << rawLog(kTicks) << QStringList{"--bands", "--csv"};
    // The window lies inside the recording and takes sweeps 314 to 761, 448 of the 2000, so rows
    // on both sides of it have to be read and left out.
    QTest::newRow("a recording longer than a pipe holds")
        << longRecording() << QStringList{"--csv", "--from", "14:05:30", "--to", "14:06:00"};
}

void CliStatsTest::readsStandardInputThroughAPipe()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, options);
    const QString file = path("input");
    QVERIFY(writeFile(file, content));

    const CliRun fromPipe = runCliOnInput(QStringList{"stats", "-"} + options, content);

    QCOMPARE(fromPipe.err, QString());
    QCOMPARE(fromPipe.status, 0);
    // The file run is the reference: identical bytes show that the pipe lost or cut nothing.
    const CliRun fromFile = runCli(QStringList{"stats", file} + options);
    QCOMPARE(fromFile.status, 0);
    QCOMPARE(fromPipe.out, fromFile.out);
    // People read where the figures come from.
    const CliRun forPeople = runCliOnInput({"stats", "-"}, content);
    QVERIFY2(forPeople.text().startsWith("entrée standard : "), qPrintable(forPeople.text()));
}

// Empty or unrecognised input is status 2, as with files; a valid heading without rows is status
// 1.
void CliStatsTest::standardInputWithoutFrames_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing") << QByteArray() << 2
                             << "morvelandike-cli stats : L'entrée standard est vide.\n";
    QTest::newRow("neither log nor recording")
        << QByteArray("frequency;level\n2.401;12\n") << 2
        << "morvelandike-cli stats : L'entrée standard n'est ni un journal brut (log.txt) ni un "
           "enregistrement CSV de l'analyse.\n";
    QTest::newRow("a recording without rows")
        << recording_csv::header() << 1
        << "morvelandike-cli stats : l'entrée standard ne contient aucune trame\n";
}

void CliStatsTest::standardInputWithoutFrames()
{
    QFETCH(QByteArray, content);
    QFETCH(int, status);
    QFETCH(QString, error);

    const CliRun run = runCliOnInput({"stats", "-"}, content);

    QCOMPARE(run.err, error);
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QByteArray());
}

void CliStatsTest::aTerminalIsNoInput()
{
    PtyBoard terminal(path("ttyIN"));
    QVERIFY(terminal.isValid());
    QProcess cli;
    // The child gets the pseudo-terminal as its standard input. Nothing is ever typed there, so a
    // program that tried to read would hang and fail the 10 s wait below.
    cli.setStandardInputFile(terminal.devicePath());
    cli.start(cliExecutable(), {"stats", "-"});

    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             "morvelandike-cli stats : l'entrée standard est un terminal : envoyez-y le fichier "
             "par un tube ou par « < FICHIER »\n");
}

// Runs on a QCoreApplication, which gives timers and processes an event loop without needing a
// display.
QTEST_GUILESS_MAIN(CliStatsTest)
#include "tst_cli_stats.moc"
