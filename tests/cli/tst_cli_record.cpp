/*
 * Runs the record command against a pseudo-terminal or a simulated board and checks the CSV rows,
 * the exit status and the French messages that come out. Cases that need a signal, an unplugged
 * device or a private environment start the companion as a QProcess; the others call runCli, and
 * queue their frames on a timer beforehand when they send some. Expected statuses are 0 for a
 * recording that ended as asked, 1 for a device that stays silent or is lost, and 2 for a refused
 * command or an output that cannot be written. Tests share only a temporary directory, renewed
 * before each data row.
 */
#include "../e2e/SimulatedBoard.h"
#include "../e2e/WriteProtection.h"
#include "CliRun.h"
#include "FileContent.h"
#include "FullDisk.h"
#include "NonRegularFiles.h"
#include "PtyBoard.h"
#include "RecordClock.h"
#include "RecordingCsv.h"
#include "RecordingRotation.h"
#include "SweepFileReader.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <csignal>
#include <ctime>

// Lets a test table carry the kind of disk in a column and QFETCH read it back. The declaration
// must stand at global scope, hence its place before the unnamed namespace.
Q_DECLARE_METATYPE(FullDisk::Kind)

namespace {

// Upper bound of a wait, in milliseconds. The QTRY macros and waitForFinished return as soon as
// their condition holds, so a generous value costs time only when a test fails.
inline constexpr int kWaitMs = 10000;
// The level of channel n sits at index n + 1 of a split row: channel 1 at 2, channel 80 at 81.
inline constexpr int kRowFields = 82; // time, ms, 80 levels

// The 80 level fields of a row: the given channels' levels, empty elsewhere.
QByteArray levelFields(const QMap<int, int>& levels)
{
    // A channel without a level still takes its place, since position alone tells which channel a
    // field belongs to. Levels 5 and 7 for channels 1 and 2 give "5;7" followed by 78 semicolons.
    QByteArrayList fields;
    for (int channel = 1; channel <= 80; ++channel)
        fields << (levels.contains(channel) ? QByteArray::number(levels[channel]) : QByteArray());
    return fields.join(';');
}

// The newline that ends a recording yields an empty last piece, which is dropped. A last line
// without its newline is kept and counts as a row, so callers that care about torn rows must check
// the ending as well. An empty recording gives no rows, which lets tests poll a file before
// anything is in it.
QByteArrayList rowsOf(const QByteArray& recording)
{
    QByteArrayList lines = recording.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(1); // after the header
}

// Replaces what the file held, and creates a file of no bytes when the content is empty. The bytes
// may still be buffered when the comparison is made; they reach the disk when the QFile is
// destroyed on return.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The times of a recording's sweeps as it reads back, or nothing when it does not read whole.
std::optional<QList<qint64>> recordedTimes(const QString& path)
{
    SweepFileReader reader;
    if (!reader.open(path))
        return std::nullopt;
    QList<qint64> times;
    for (Sweep sweep; reader.next(sweep);)
        times << sweep.timeMs;
    // Asked after the loop, because next() returning false does not tell the end of the file from
    // a failure on the way.
    if (!reader.error().isEmpty() || !reader.damage().isEmpty())
        return std::nullopt;
    return times;
}

// A full sweep as the board sends it, at a level of two digits.
QByteArray frameLine(int level)
{
    // The two-digit width holds for levels up to 99: a level of 5 is sent as "05", while 100 would
    // take three digits. A frame within that range is 250 bytes: 8 for the head, 80 times 3 for
    // the levels and 2 for the line ending.
    QByteArray line = "nbr:1-80";
    for (int channel = 1; channel <= 80; ++channel)
        line += ';' + QByteArray::number(level).rightJustified(2, '0');
    return line + "\r\n";
}

// A recording of two full sweeps, from an earlier night.
QByteArray earlierRecording()
{
    // Local time, so the zone set in initTestCase must already be in force. The hour matters too:
    // the rotation case expects this recording under the name night-20261217-22.csv.
    const qint64 firstMs = QDateTime(QDate(2026, 12, 17), QTime(22, 0, 3)).toMSecsSinceEpoch();
    QByteArray csv = recording_csv::header();
    // Levels 20 and 21, 70 ms apart. Both rows are given the same first time, from which their
    // milliseconds are counted.
    for (int i = 0; i < 2; ++i)
        csv += recording_csv::row(
            sweepFromFrameLine(frameLine(20 + i).chopped(2), firstMs + i * 70), firstMs);
    return csv;
}

// Whether a recording holds its header and whole rows only, `rows` of them.
bool holdsWholeRows(const QByteArray& recording, qsizetype rows)
{
    const QByteArrayList written = rowsOf(recording);
    // The final newline is checked apart from the field count, since a last row cut between the
    // two digits of its last level would still have all its fields. A negative count, as
    // framesTold returns when it finds none, can never match and so fails here.
    if (!recording.startsWith("time;ms;2.401;") || !recording.endsWith('\n') ||
        written.size() != rows)
        return false;
    for (const QByteArray& row : written) {
        if (row.split(';').size() != kRowFields)
            return false;
    }
    return true;
}

// The count the message ends with: "... : 12 trames enregistrées".
qsizetype framesTold(const QString& message)
{
    // Takes the singular and the plural, as in "0 trame enregistrée" and "12 trames enregistrées".
    // The count must close the message, newline included; otherwise the result is -1, which no
    // number of rows equals.
    static const QRegularExpression count(QStringLiteral(" : (\\d+) trames? enregistrées?\n$"));
    const QRegularExpressionMatch match = count.match(message);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

// Recording the board's frames as CSV rows, on pseudo-terminals playing the board.
class CliRecordTest : public QObject {
    Q_OBJECT

private slots:
    // QTest finds these slots by name: initTestCase runs once, init before each data row, and a
    // slot ending in _data fills the table of the slot it is named after. Renaming one of such a
    // pair without the other cuts the test off from its rows.
    void initTestCase();
    void init();

    void rowsFromHandMadeFrames_data();
    void rowsFromHandMadeFrames();
    void recordsTheSimulatorUpToTheFrameCount();
    void silentDeviceGivesNoRowsAndSaysSo();
    void stoppedByTheUserTheFileIsComplete_data();
    void stoppedByTheUserTheFileIsComplete();
    void refusalsAreOneLineAndLeaveNoFile_data();
    void refusalsAreOneLineAndLeaveNoFile();
    void aNamedPipeWithoutReaderIsRefusedAtOnce();
    void aFullDiskEndsWithTheLastWholeRow_data();
    void aFullDiskEndsWithTheLastWholeRow();
    void aFullStandardOutputIsNamed();
    void aDeviceThatGoesAwayEndsTheRecordingWithItsRows();
    void anExistingFileIsRefusedAndLeftAsItWas_data();
    void anExistingFileIsRefusedAndLeftAsItWas();
    void anExistingFileIsGoneOnWithOrReplaced_data();
    void anExistingFileIsGoneOnWithOrReplaced();
    void withReconnectTheRecordingWaitsForTheDevice_data();
    void withReconnectTheRecordingWaitsForTheDevice();
    void rotatedFileNames_data();
    void rotatedFileNames();
    void eachRowGoesToTheFileOfItsTime_data();
    void eachRowGoesToTheFileOfItsTime();

private:
    // Valid only once init has run. A _data slot is called before the init of its first row, so
    // tables cannot use this and hold words such as OUT or FILE instead, which the test replaces
    // with real paths.
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    // Giving it a new directory destroys the previous one, which removes that directory with the
    // files in it. No test sees what another one left.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliRecordTest::initTestCase()
{
    // Rotation follows the local clock, daylight-saving changes included: one zone that has
    // them for this process and the companions it starts, which read the files' times alike.
    qputenv("TZ", "Europe/Paris");
    ::tzset();
}

void CliRecordTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void CliRecordTest::rowsFromHandMadeFrames_data()
{
    QTest::addColumn<QByteArrayList>("pieces"); // written to the line one after the other
    QTest::addColumn<QByteArrayList>("rows");   // the level fields of each row

    QTest::newRow("the tail of a frame before the first is skipped")
        << QByteArrayList{"21;22\r\nnbr:1-1;05;07\r\n"}
        << QByteArrayList{levelFields({{1, 5}, {2, 7}})};
    // The line ending itself is split here: the carriage return comes with the last level and the
    // line feed arrives alone. In these frames the number after the dash tells how many channels
    // follow the first, so 1-2 covers channels 1 to 3.
    QTest::newRow("a frame split across reads is one row")
        << QByteArrayList{"nbr:1-2;05;", "07;09\r", "\n"}
        << QByteArrayList{levelFields({{1, 5}, {2, 7}, {3, 9}})};
    // The head covers channels 1 to 6 but only two levels are sent. The expected row runs 1, 6, 6
    // and then 1, 6, 6 again: a cycle of three, not of two.
    QTest::newRow("a received 0 is 1, a short frame's fields come round again")
        << QByteArrayList{"nbr:1-5;00;06\r\n"}
        << QByteArrayList{levelFields({{1, 1}, {2, 6}, {3, 6}, {4, 1}, {5, 6}, {6, 6}})};
    // Two rows are expected from four lines. The first frame covers channels 79 and 80, the second
    // channel 80 alone, and the lines before and between them leave no trace in the recording.
    QTest::newRow("LF alone ends a frame; lines that are no frame are skipped")
        << QByteArrayList{"PROG\r\nnbr:79-1;31;30\nID:07 CYWM6935\r\nnbr:80-0;12\n"}
        << QByteArrayList{levelFields({{79, 31}, {80, 30}}), levelFields({{80, 12}})};
}

void CliRecordTest::rowsFromHandMadeFrames()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, rows);
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    // Sent once the recording listens: what came before its start is not its own.
    QTimer::singleShot(0, this, [&board, pieces] {
        for (const QByteArray& piece : pieces)
            board.send(piece);
    });

    // The timer above fires once this thread processes events, which happens inside this call. The
    // recording ends at the expected number of frames; the ten seconds are there so that a missing
    // frame ends in a failed comparison, not in an endless wait.
    const CliRun run = runCli(
        {"record", board.linkPath(), "--frames", QString::number(rows.size()), "--duration", "10"});

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith("time;ms;2.401;2.402;"));
    const QByteArrayList written = rowsOf(run.out);
    QCOMPARE(written.size(), rows.size());
    // Time and milliseconds change from run to run, so only their form is checked. The length of
    // the match then tells where the levels begin, and the rest of the row is compared exactly.
    const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3};\d+;)");
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = QString::fromLatin1(written.at(i));
        const QRegularExpressionMatch match = stamp.match(row);
        QVERIFY2(match.hasMatch(), qPrintable(row));
        QCOMPARE(written.at(i).mid(match.capturedLength()), rows.at(i));
    }
    // Milliseconds count from the first recorded frame, whose own value is therefore 0.
    QVERIFY(written.first().split(';').at(1) == "0");
}

void CliRecordTest::recordsTheSimulatorUpToTheFrameCount()
{
    SimulatedBoard board(m_dir->path(), {"--rate", "max"});
    QVERIFY(board.waitReady());
    const QString csv = path("night.csv");

    const CliRun run = runCli({"record", board.line(), "--frames", "25", "-o", csv});

    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    const QByteArrayList rows = rowsOf(fileContent(csv));
    QCOMPARE(rows.size(), 25);
    qint64 previousMs = -1;
    for (const QByteArray& row : rows) {
        const QByteArrayList fields = row.split(';');
        QCOMPARE(fields.size(), kRowFields);
        const qint64 ms = fields.at(1).toLongLong();
        // Equal values are allowed: at the highest rate two frames can fall within the same
        // millisecond.
        QVERIFY(ms >= previousMs);
        previousMs = ms;
        QVERIFY2(!fields.at(81).isEmpty(), row.constData()); // a full sweep reaches 2.480
    }
}

void CliRecordTest::silentDeviceGivesNoRowsAndSaysSo()
{
    PtyBoard silent(path("ttySILENT"));
    QVERIFY(silent.isValid());

    const CliRun run = runCli({"record", silent.linkPath(), "--duration", "0.2"});

    QCOMPARE(run.status, 1);
    // Nothing at all is expected on standard output, not even the header: it must not be written
    // before a first frame has come.
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "morvelandike-cli record : aucune trame reçue de " + silent.linkPath() +
                          " : est-ce bien la carte ? (voir morvelandike-cli probe)\n");
}

void CliRecordTest::stoppedByTheUserTheFileIsComplete_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("Ctrl-C") << int(SIGINT);
    QTest::newRow("terminated") << int(SIGTERM);
}

void CliRecordTest::stoppedByTheUserTheFileIsComplete()
{
    QFETCH(int, signalNumber);
    SimulatedBoard board(m_dir->path(), {"--rate", "max"});
    QVERIFY(board.waitReady());
    const QString csv = path("stopped.csv");
    QProcess cli;
    cli.start(cliExecutable(), {"record", board.line(), "-o", csv});
    QVERIFY(cli.waitForStarted());
    // Three rows in the file show that the recording is under way. A signal sent right after the
    // start could reach the process before it is ready to handle it, and would test something
    // else.
    QTRY_VERIFY_WITH_TIMEOUT(rowsOf(fileContent(csv)).size() >= 3, kWaitMs);

    ::kill(pid_t(cli.processId()), signalNumber);

    QVERIFY(cli.waitForFinished(kWaitMs));
    // A process killed by the signal would report CrashExit. A normal exit with status 0 shows
    // that the signal was caught and the recording closed in order.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 0);
    const QByteArray content = fileContent(csv);
    QVERIFY(content.endsWith('\n'));
    for (const QByteArray& row : rowsOf(content))
        QCOMPARE(row.split(';').size(), kRowFields);
}

void CliRecordTest::refusalsAreOneLineAndLeaveNoFile_data()
{
    // Words in capitals stand for paths known only once the test runs. The test replaces them in
    // the command and in the expected message alike, so both name the same path.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error");

    const QString help = " (voir morvelandike-cli record --help)\n";
    QTest::newRow("no device") << QStringList{"record", "-o", "OUT"}
                               << "morvelandike-cli record : périphérique manquant" + help;
    QTest::newRow("two devices") << QStringList{"record", "LINE", "LINE", "-o", "OUT"}
                                 << "morvelandike-cli record : un seul périphérique à la fois" +
                                        help;
    QTest::newRow("duration of no time")
        << QStringList{"record", "LINE", "--duration", "0", "-o", "OUT"}
        << "morvelandike-cli record : durée « 0 » invalide : un nombre de secondes positif" + help;
    QTest::newRow("frames not a number")
        << QStringList{"record", "LINE", "--frames", "dix", "-o", "OUT"}
        << "morvelandike-cli record : nombre de trames « dix » invalide : un entier positif" + help;
    QTest::newRow("--append with --force")
        << QStringList{"record", "LINE", "-o", "OUT", "--append", "--force"}
        << "morvelandike-cli record : --append et --force ne vont pas ensemble" + help;
    QTest::newRow("--append to standard output")
        << QStringList{"record", "LINE", "--append"}
        << "morvelandike-cli record : --append demande un fichier : -o FICHIER" + help;
    QTest::newRow("--rotate to standard output")
        << QStringList{"record", "LINE", "--rotate", "day"}
        << "morvelandike-cli record : --rotate demande un fichier : -o FICHIER" + help;
    QTest::newRow("--rotate of another period")
        << QStringList{"record", "LINE", "-o", "OUT", "--rotate", "week"}
        << "morvelandike-cli record : rotation « week » invalide : hour ou day" + help;
    QTest::newRow("missing device")
        << QStringList{"record", "NONE", "-o", "OUT"}
        << "morvelandike-cli record : NONE : périphérique introuvable\n";
    QTest::newRow("output is a folder")
        << QStringList{"record", "LINE", "-o", "FOLDER"}
        << "morvelandike-cli record : impossible de créer FOLDER (ce n'est pas un fichier "
           "ordinaire mais un dossier)\n";
    QTest::newRow("output in a folder without write access")
        << QStringList{"record", "LINE", "-o", "LOCKED"}
        << "morvelandike-cli record : impossible de créer LOCKED (Accès refusé)\n";
    QTest::newRow("output in a missing folder")
        << QStringList{"record", "LINE", "-o", "NOFOLDER"}
        << "morvelandike-cli record : impossible de créer NOFOLDER (Fichier ou dossier "
           "introuvable)\n";
}

void CliRecordTest::refusalsAreOneLineAndLeaveNoFile()
{
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    // The folders must exist before the protection below is set on one of them, and that
    // protection is held in a local variable so that it lasts while the command runs.
    QVERIFY(QDir(m_dir->path()).mkdir("folder") && QDir(m_dir->path()).mkdir("locked"));
    const QMap<QString, QString> names{
        {"LINE", board.linkPath()}, {"NONE", path("ttyNONE")},
        {"OUT", path("out.csv")},   {"NOFOLDER", path("no/out.csv")},
        {"FOLDER", path("folder")}, {"LOCKED", path("locked/out.csv")}};
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        words.replaceInStrings(name.key(), name.value());
        error.replace(name.key(), name.value());
    }

    const WriteProtection locked(path("locked"));
    const CliRun run = runCli(words);

    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, error);
    // A refusal must come before the output is created: a command that is wrong in its options or
    // its device leaves nothing behind under the requested name.
    QVERIFY(!QFile::exists(path("out.csv")));
}

void CliRecordTest::aNamedPipeWithoutReaderIsRefusedAtOnce()
{
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    const QString fifo = path("night.csv");
    // Opening a named pipe for writing normally blocks until someone opens it for reading, and
    // nobody does here. The refusal therefore has to come without such an open, or the wait below
    // runs out.
    QVERIFY(makeFifo(fifo));
    QProcess cli; // in a process of its own: were it held by the pipe, the test would go on
    cli.start(cliExecutable(), {"record", board.linkPath(), "-o", fifo});

    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             "morvelandike-cli record : impossible de créer " + fifo +
                 " (ce n'est pas un fichier ordinaire mais un tube nommé (FIFO))\n");
    // The pipe must still be there, neither removed nor replaced by an ordinary file.
    QVERIFY(isFifo(fifo));
}

void CliRecordTest::aFullDiskEndsWithTheLastWholeRow_data()
{
    QTest::addColumn<FullDisk::Kind>("disk");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("rows");  // that fit, or -1 for as many as the file system takes
    QTest::addColumn<int>("limit"); // of the file's size

    // The header, two rows and half a third fit under the limit (rows differ by the few
    // digits of their milliseconds).
    const qsizetype row = recording_csv::row(sweepFromFrameLine(frameLine(10), 0), 0).size();
    const int limit = int(recording_csv::header().size() + 2 * row + row / 2);
    QTest::newRow("file size limit")
        << FullDisk::Kind::SizeLimit << "Fichier trop volumineux" << 2 << limit;
    QTest::newRow("full file system")
        << FullDisk::Kind::SmallFileSystem << "Aucun espace disponible sur le disque" << -1 << 0;
}

void CliRecordTest::aFullDiskEndsWithTheLastWholeRow()
{
    QFETCH(FullDisk::Kind, disk);
    QFETCH(QString, cause);
    QFETCH(int, rows);
    QFETCH(int, limit);
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    QVERIFY(QDir(m_dir->path()).mkdir("disk"));
    const QString csv = path("disk/night.csv");
    // More frames than the small file system takes, one at a time once the recording
    // listens, so that it reads them as they come.
    QTimer feeder;
    // Levels run from 10 to 29 and start over every 20 frames. They always have two digits, so the
    // rows keep the length from which the size limit was computed, apart from their milliseconds.
    int sent = 0;
    connect(&feeder, &QTimer::timeout, this, [&] {
        if (sent < 200)
            board.send(frameLine(10 + sent++ % 20));
    });
    feeder.start(1);

    // Declared outside the block because the status and the message are compared after the disk
    // restriction has ended.
    CliRun run;
    {
        // In force until the end of the block. The recording is read back inside it, while the
        // restricted folder is still in place.
        const FullDisk full(disk, path("disk"), rlim_t(limit));
        if (!full.holds())
            QSKIP("no small file system can be mounted here");
        run = runCli({"record", board.linkPath(), "-o", csv, "--duration", "10"});
        const qsizetype told = framesTold(run.err);
        // The number of frames told to the user must be the number of rows in the file. A row cut
        // short by the full disk may neither remain in the file nor be counted.
        QVERIFY2(holdsWholeRows(fileContent(csv), told), qPrintable(run.err));
        if (rows >= 0)
            QCOMPARE(told, qsizetype(rows));
    }
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith("morvelandike-cli record : impossible d'écrire dans " + csv + " (" +
                                cause + ") : "),
             qPrintable(run.err));
}

void CliRecordTest::aFullStandardOutputIsNamed()
{
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    QProcess cli;
    cli.setStandardOutputFile(QStringLiteral("/dev/full")); // every write: no space left
    cli.start(cliExecutable(), {"record", board.linkPath(), "--duration", "10"});
    // The wait below also does the sending: each poll that finds the companion still running sends
    // one more frame, and polling goes on for as long as send returns true.
    QVERIFY(cli.waitForStarted());
    // A frame at each try until the recording takes one: sent before it listens, a frame is
    // dropped.
    QTRY_VERIFY_WITH_TIMEOUT(cli.state() == QProcess::NotRunning || !board.send(frameLine(12)),
                             kWaitMs);

    QCOMPARE(cli.exitCode(), 2);
    // A frame was received, but its row could not be written, so the count stays at zero, which
    // takes the singular in French.
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             "morvelandike-cli record : impossible d'écrire dans la sortie standard (Aucun espace "
             "disponible sur le disque) : 0 trame enregistrée\n");
}

void CliRecordTest::aDeviceThatGoesAwayEndsTheRecordingWithItsRows()
{
    SimulatedBoard board(m_dir->path(), {"--rate", "max"});
    QVERIFY(board.waitReady());
    const QString csv = path("unplugged.csv");
    QProcess cli;
    cli.start(cliExecutable(), {"record", board.line(), "-o", csv});
    QVERIFY(cli.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(rowsOf(fileContent(csv)).size() >= 3, kWaitMs);

    QVERIFY(board.command("unplug"));

    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 1);
    const QString error = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(error.startsWith("morvelandike-cli record : " + board.line() + " perdu ("),
             qPrintable(error));
    // One newline means one line: the loss and the number of frames are told together.
    QCOMPARE(error.count('\n'), 1);
    QVERIFY(holdsWholeRows(fileContent(csv), framesTold(error)));
}

void CliRecordTest::anExistingFileIsRefusedAndLeftAsItWas_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error"); // after "morvelandike-cli record : "

    // FILE becomes the full path of the existing file. The rotation case spells it as DIR and a
    // name instead, because there the file in the way is the one of the current hour and not the
    // one given to -o.
    const QString exists = "FILE existe déjà : ajoutez --append pour enregistrer à sa suite ou "
                           "--force pour le remplacer";
    QTest::newRow("a recording") << QStringList{} << earlierRecording() << exists;
    // Refused without being repaired: the torn row is cut off only with --append, so here even the
    // incomplete bytes must stay.
    QTest::newRow("a recording whose last row is torn")
        << QStringList{} << earlierRecording() + "2026-12-17T22:00:04.000;1000;12;1" << exists;
    QTest::newRow("any other file") << QStringList{} << QByteArray("notes\n") << exists;
    QTest::newRow("the hour's file of a rotation")
        << QStringList{"--rotate", "hour"} << earlierRecording()
        << QString(exists).replace("FILE", "DIR/night-20261217-22.csv");

    const QString notARecording = "impossible d'enregistrer à la suite de FILE : il ne commence "
                                  "pas par l'en-tête d'un enregistrement (time;ms;2.401;...;2.480)";
    QTest::newRow("--append to a raw log")
        << QStringList{"--append"}
        << QByteArray("17/12/202614:05:09\r\n\r\nnbr:1-1;12\r\n\r\n\r\n\r\n") << notARecording;
    QTest::newRow("--append to another CSV")
        << QStringList{"--append"} << QByteArray("frequency;frames;min;max\n2.401;3;1;2\n")
        << notARecording;
    // Only the header loses its last column, and that is enough for the refusal: the header must
    // match to its end, not just begin like one.
    QTest::newRow("--append to a recording of other channels")
        << QStringList{"--append"} << earlierRecording().replace(";2.480\n", "\n") << notARecording;
}

void CliRecordTest::anExistingFileIsRefusedAndLeftAsItWas()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    const QString csv = path("night.csv");
    const QString existing = options.contains("--rotate") ? path("night-20261217-22.csv") : csv;
    QVERIFY(writeFile(existing, content));
    // Noted before the run because comparing contents is not enough: a file rewritten with the
    // same bytes would pass that check but not this one.
    const QDateTime modified = QFileInfo(existing).lastModified();
    error.replace("DIR", m_dir->path()).replace("FILE", existing);
    // The hour of the clock is the existing file's.
    qputenv(kTestClockVariable, "2026-12-17T22:30:00");

    const CliRun run =
        runCli(QStringList{"record", board.linkPath(), "-o", csv, "--duration", "5"} + options);

    // Must come before the comparisons. A failing QCOMPARE returns from the function at once, and
    // the fixed clock would then stay set for the tests that follow.
    qunsetenv(kTestClockVariable);
    QCOMPARE(run.err, "morvelandike-cli record : " + error + "\n");
    QCOMPARE(run.status, 2);
    QCOMPARE(fileContent(existing), content);
    QCOMPARE(QFileInfo(existing).lastModified(), modified);
}

void CliRecordTest::anExistingFileIsGoneOnWithOrReplaced_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QByteArray>("kept");    // the start of the file that must remain
    QTest::addColumn<QString>("told");

    const QByteArray earlier = earlierRecording();
    // 36 bytes without a newline, the number the message has to give.
    const QByteArray torn = "2026-12-17T22:00:04.000;1000;12;13;1";
    QTest::newRow("--append after the last row") << "--append" << earlier << earlier << QString();
    QTest::newRow("--append cuts a torn last row off first")
        << "--append" << earlier + torn << earlier
        << "morvelandike-cli record : FILE finissait par une ligne incomplète (" +
               QString::number(torn.size()) + " octets), retirée avant de reprendre\n";
    QTest::newRow("--append after a header alone")
        << "--append" << recording_csv::header() << recording_csv::header() << QString();
    QTest::newRow("--append begins a missing file")
        << "--append" << QByteArray() << QByteArray() << QString();
    // Nothing is to be kept, so the check on the start of the file passes whatever it holds. What
    // proves that the old rows are gone is the count of exactly two times further down.
    QTest::newRow("--force replaces a recording")
        << "--force" << earlier << QByteArray() << QString();
    QTest::newRow("--force replaces any file")
        << "--force" << QByteArray("notes\n") << QByteArray() << QString();
    QTest::newRow("an empty file is begun without either")
        << QString() << QByteArray("") << QByteArray() << QString();
}

void CliRecordTest::anExistingFileIsGoneOnWithOrReplaced()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, kept);
    QFETCH(QString, told);
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    const QString csv = path("night.csv");
    // A null content means that no file exists; an empty one that is not null creates a file of no
    // bytes. The last row of the table depends on this difference, which isEmpty would lose.
    if (!content.isNull())
        QVERIFY(writeFile(csv, content));
    told.replace("FILE", csv);
    QVERIFY(writeFile(path("kept.csv"), kept));
    // The part to be kept is read through a file of its own, which gives the times the old rows
    // must still have after the run. When it does not read as a recording, there are no old times
    // to compare.
    const QList<qint64> old = recordedTimes(path("kept.csv")).value_or(QList<qint64>());
    QTimer::singleShot(0, this, [&board] { board.send(frameLine(12) + frameLine(13)); });
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();

    QStringList words{"record", board.linkPath(), "-o", csv, "--frames", "2"};
    if (!option.isEmpty())
        words << option;
    const CliRun run = runCli(words);

    const qint64 endMs = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(run.err, told);
    QCOMPARE(run.status, 0);
    const QByteArray written = fileContent(csv);
    QVERIFY(written.startsWith(kept));
    // Going on with a recording must not write a second header in the middle of it.
    QCOMPARE(written.count("time;ms;"), 1);
    // The whole file reads back as one recording: the rows before keep their times, the new
    // ones have theirs, whatever the moment the file's milliseconds count from.
    const std::optional<QList<qint64>> times = recordedTimes(csv);
    QVERIFY(times);
    // Also guards the lines below: first() and last() need a list at least as long as the number
    // they are given.
    QCOMPARE(times->size(), old.size() + 2);
    QCOMPARE(times->first(old.size()), old);
    for (const qint64 timeMs : times->last(2)) {
        QVERIFY(timeMs >= startMs && timeMs <= endMs);
    }
}

void CliRecordTest::withReconnectTheRecordingWaitsForTheDevice_data()
{
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("the device comes back") << true;
    QTest::newRow("Ctrl-C while it is away") << false;
}

void CliRecordTest::withReconnectTheRecordingWaitsForTheDevice()
{
    QFETCH(bool, comesBack);
    SimulatedBoard board(m_dir->path(), {"--rate", "max"});
    QVERIFY(board.waitReady());
    const QString csv = path("night.csv");
    QProcess cli;
    cli.start(cliExecutable(), {"record", board.line(), "--reconnect", "-o", csv});
    QVERIFY(cli.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(rowsOf(fileContent(csv)).size() >= 3, kWaitMs);
    QString error;
    // Reading takes the text out of the process, so each call adds it to what came before and
    // counts over the whole. A message that arrives between two polls is neither lost nor counted
    // twice.
    auto errorSays = [&cli, &error](const QString& text) {
        error += QString::fromUtf8(cli.readAllStandardError());
        return error.count(text);
    };

    QVERIFY(board.command("unplug"));
    QTRY_COMPARE_WITH_TIMEOUT(errorSays("en attente de son retour"), 1, kWaitMs);
    // Away over two tries to open it again, it is not told again.
    QVERIFY(!QTest::qWaitFor([&] { return errorSays("en attente de son retour") > 1; }, 2500));
    QCOMPARE(cli.state(), QProcess::Running);
    // The device is away, so the file has stopped growing and this count is stable. The return is
    // measured against it, and without a return it must still be the final count.
    const qsizetype rowsBefore = rowsOf(fileContent(csv)).size();
    if (comesBack) {
        QVERIFY(board.command("replug"));
        QTRY_COMPARE_WITH_TIMEOUT(errorSays("de retour : l'enregistrement reprend"), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(rowsOf(fileContent(csv)).size() >= rowsBefore + 3, kWaitMs);
    }
    ::kill(pid_t(cli.processId()), SIGINT);

    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 0);
    // Called only to collect what was written up to the exit; the result is of no interest.
    errorSays(QString());
    QStringList lines = error.split('\n');
    // The text ends with a newline, so the split leaves an empty last piece. Taking it off checks
    // that ending and leaves only real lines to count.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), comesBack ? 2 : 1);
    QVERIFY2(lines[0].startsWith("morvelandike-cli record : " + board.line() + " perdu ("),
             qPrintable(error));
    QVERIFY2(lines[0].endsWith(") : en attente de son retour, Ctrl-C pour arrêter"),
             qPrintable(error));
    if (comesBack) {
        QCOMPARE(lines[1], "morvelandike-cli record : " + board.line() +
                               " de retour : l'enregistrement reprend");
    }
    // One recording in the same file, whole rows, in the order of their times.
    const QByteArray content = fileContent(csv);
    // The count is taken from the same content and always agrees. What is checked here is the
    // header, the final newline and the number of fields in each row.
    QVERIFY(holdsWholeRows(content, rowsOf(content).size()));
    const std::optional<QList<qint64>> times = recordedTimes(csv);
    QVERIFY(times);
    QVERIFY(std::is_sorted(times->begin(), times->end()));
    QCOMPARE(times->size(), rowsOf(content).size());
    if (!comesBack)
        QCOMPARE(times->size(), rowsBefore);
}

void CliRecordTest::rotatedFileNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("name");

    // The period goes between the name and .csv. An ending .csv is taken off first in either case
    // of letters, while another suffix counts as part of the name, as in night.txt-20261217.csv.
    QTest::newRow("hour") << "night.csv"
                          << "hour"
                          << "night-20261217-22.csv";
    QTest::newRow("day") << "night.csv"
                         << "day"
                         << "night-20261217.csv";
    QTest::newRow("a name without .csv") << "night"
                                         << "day"
                                         << "night-20261217.csv";
    QTest::newRow(".CSV in capitals") << "NIGHT.CSV"
                                      << "day"
                                      << "NIGHT-20261217.csv";
    QTest::newRow("another suffix stays") << "night.txt"
                                          << "day"
                                          << "night.txt-20261217.csv";
    QTest::newRow("in a folder") << "records/night.csv"
                                 << "hour"
                                 << "records/night-20261217-22.csv";
}

void CliRecordTest::rotatedFileNames()
{
    // Hides the method of the same name within this test.
    QFETCH(QString, path);
    QFETCH(QString, rotation);
    QFETCH(QString, name);
    // The last millisecond of the hour: a time rounded up to the next second would give the file
    // of 23 hours.
    const qint64 timeMs =
        QDateTime(QDate(2026, 12, 17), QTime(22, 59, 59, 999)).toMSecsSinceEpoch();
    QCOMPARE(recordingFilePath(path, *readRotation(rotation), timeMs), name);
}

void CliRecordTest::eachRowGoesToTheFileOfItsTime_data()
{
    QTest::addColumn<QString>("rotation");
    QTest::addColumn<QString>("clock");     // where the companion's clock starts
    QTest::addColumn<QByteArray>("turned"); // how the time of a row after the turn begins
    // The complete list of files expected, in the order of their names.
    QTest::addColumn<QStringList>("files");

    // The clock starts three seconds before the turn, Paris time.
    QTest::newRow("hour") << "hour"
                          << "2026-12-17T21:59:57Z" << QByteArray("2026-12-17T23:00:0")
                          << QStringList{"night-20261217-22.csv", "night-20261217-23.csv"};
    // Paris is one hour ahead of UTC in December, so 22:59:57Z is 23:59:57 there and the day turns
    // three seconds later. The expected beginning stops after the first digit of the seconds and
    // so covers the first ten seconds after the turn.
    QTest::newRow("day") << "day"
                         << "2026-12-17T22:59:57Z" << QByteArray("2026-12-18T00:00:0")
                         << QStringList{"night-20261217.csv", "night-20261218.csv"};
    // In Paris 00:59:57Z is 02:59:57 in summer time; three seconds later the clocks read 02:00:00
    // again. Both hours bear the number 02, hence a single file.
    QTest::newRow("clocks going back: the hour that comes twice goes on in its file")
        << "hour"
        << "2026-10-25T00:59:57Z" << QByteArray("2026-10-25T02:00:0")
        << QStringList{"night-20261025-02.csv"};
    // In Paris 00:59:57Z is 01:59:57 in winter time, and the next hour to begin is 03:00:00. No
    // file may bear the number 02.
    QTest::newRow("clocks going forward: the hour skipped has no file")
        << "hour"
        << "2026-03-29T00:59:57Z" << QByteArray("2026-03-29T03:00:0")
        << QStringList{"night-20260329-01.csv", "night-20260329-03.csv"};
}

void CliRecordTest::eachRowGoesToTheFileOfItsTime()
{
    QFETCH(QString, rotation);
    QFETCH(QString, clock);
    QFETCH(QByteArray, turned);
    QFETCH(QStringList, files);
    if (!QTimeZone(QByteArrayLiteral("Europe/Paris")).isValid())
        QSKIP("no time zone data (tzdata) on this system");
    SimulatedBoard board(m_dir->path(), {"--rate", "max"});
    QVERIFY(board.waitReady());
    const QDir records(path("records"));
    // A folder apart from the one given to the simulated board, so that listing it shows the
    // recordings alone.
    QVERIFY(QDir(m_dir->path()).mkdir("records"));
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set in the companion's environment only, so there is nothing to undo in this process. The
    // copy taken above already holds the time zone set in initTestCase.
    environment.insert(kTestClockVariable, clock);
    cli.setProcessEnvironment(environment);
    cli.start(cliExecutable(),
              {"record", board.line(), "--rotate", rotation, "-o", records.filePath("night.csv")});
    QVERIFY(cli.waitForStarted());
    // The rows of every file, in the order of the files' names.
    auto rows = [&records] {
        // The digits in the names have a fixed width, so the order of names is the order of
        // periods and the joined rows follow the course of the recording.
        QByteArrayList all;
        for (const QString& name : records.entryList(QDir::Files, QDir::Name))
            all += rowsOf(fileContent(records.filePath(name)));
        return all;
    };
    auto rowsAfterTurn = [&rows, &turned] {
        const QByteArrayList all = rows();
        return std::count_if(all.cbegin(), all.cend(),
                             [&turned](const QByteArray& row) { return row.startsWith(turned); });
    };
    // Given three times the usual limit, since the companion's clock first has to run the three
    // seconds up to the turn. Rows already written stay in the files, so the count can only grow
    // from one poll to the next.
    QTRY_VERIFY_WITH_TIMEOUT(rowsAfterTurn() >= 3, 3 * kWaitMs);
    ::kill(pid_t(cli.processId()), SIGINT);
    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());

    QCOMPARE(records.entryList(QDir::Files, QDir::Name), files);
    for (const QString& name : files) {
        const QByteArray content = fileContent(records.filePath(name));
        QVERIFY(holdsWholeRows(content, rowsOf(content).size()));
        QVERIFY(!rowsOf(content).isEmpty());
        // Each row in the file of its local hour or day, its milliseconds running on.
        const QString digits = name.mid(6, name.size() - 10); // "20261217-22" or "20261217"
        // The six characters of "night-" and the four of ".csv" are cut off above. "20261217-22"
        // then gives "2026-12-17T22"; for a daily file the hour comes out empty and "2026-12-17T"
        // matches the whole day.
        const QByteArray period =
            QStringLiteral("%1-%2-%3T%4")
                .arg(digits.mid(0, 4), digits.mid(4, 2), digits.mid(6, 2), digits.mid(9, 2))
                .toLatin1();
        // Starts over with each file. When the clocks go back, the times written in the file step
        // back from 02:59 to 02:00, so the milliseconds are what shows that the rows are still in
        // order.
        qint64 previousMs = -1;
        for (const QByteArray& row : rowsOf(content)) {
            QVERIFY2(row.startsWith(period), row.left(30).constData());
            const qint64 ms = row.split(';').at(1).toLongLong();
            QVERIFY(ms >= previousMs);
            previousMs = ms;
        }
    }
    // Rows before the turn and after it.
    QVERIFY(!rows().first().startsWith(turned));
    // Together with the line above, this shows that the recording really crossed the turn. It
    // holds because the companion is stopped as soon as a few rows after the turn are seen, well
    // within the ten seconds that the expected beginning covers.
    QVERIFY(rows().last().startsWith(turned));
}

// Supplies main with a QCoreApplication: the timers and processes used here need its events, but
// no display. The moc file is included below because the class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_GUILESS_MAIN(CliRecordTest)
#include "tst_cli_record.moc"
