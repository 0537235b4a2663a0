#include "../e2e/SimulatedBoard.h"
#include "../e2e/WriteProtection.h"
#include "CliRun.h"
#include "FullDisk.h"
#include "NonRegularFiles.h"
#include "PtyBoard.h"
#include "RecordingCsv.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

Q_DECLARE_METATYPE(FullDisk::Kind)

namespace {

inline constexpr int kWaitMs = 10000;
inline constexpr int kRowFields = 82; // time, ms, 80 levels

// The 80 level fields of a row: the given channels' levels, empty elsewhere.
QByteArray levelFields(const QMap<int, int>& levels)
{
    QByteArrayList fields;
    for (int channel = 1; channel <= 80; ++channel)
        fields << (levels.contains(channel) ? QByteArray::number(levels[channel]) : QByteArray());
    return fields.join(';');
}

QByteArrayList rowsOf(const QByteArray& recording)
{
    QByteArrayList lines = recording.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(1); // after the header
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A full sweep as the board sends it, at a level of two digits.
QByteArray frameLine(int level)
{
    QByteArray line = "nbr:1-80";
    for (int channel = 1; channel <= 80; ++channel)
        line += ';' + QByteArray::number(level).rightJustified(2, '0');
    return line + "\r\n";
}

// Whether a recording holds its header and whole rows only, `rows` of them.
bool holdsWholeRows(const QByteArray& recording, qsizetype rows)
{
    const QByteArrayList written = rowsOf(recording);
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
    static const QRegularExpression count(QStringLiteral(" : (\\d+) trames? enregistrées?\n$"));
    const QRegularExpressionMatch match = count.match(message);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

// Recording the board's frames as CSV rows, on pseudo-terminals playing the board.
class CliRecordTest : public QObject {
    Q_OBJECT

private slots:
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

private:
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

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
    QTest::newRow("a frame split across reads is one row")
        << QByteArrayList{"nbr:1-2;05;", "07;09\r", "\n"}
        << QByteArrayList{levelFields({{1, 5}, {2, 7}, {3, 9}})};
    QTest::newRow("a received 0 is 1, a short frame's fields come round again")
        << QByteArrayList{"nbr:1-5;00;06\r\n"}
        << QByteArrayList{levelFields({{1, 1}, {2, 6}, {3, 6}, {4, 1}, {5, 6}, {6, 6}})};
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

    const CliRun run = runCli(
        {"record", board.linkPath(), "--frames", QString::number(rows.size()), "--duration", "10"});

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith("time;ms;2.401;2.402;"));
    const QByteArrayList written = rowsOf(run.out);
    QCOMPARE(written.size(), rows.size());
    const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3};\d+;)");
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = QString::fromLatin1(written.at(i));
        const QRegularExpressionMatch match = stamp.match(row);
        QVERIFY2(match.hasMatch(), qPrintable(row));
        QCOMPARE(written.at(i).mid(match.capturedLength()), rows.at(i));
    }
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
    QTRY_VERIFY_WITH_TIMEOUT(rowsOf(fileContent(csv)).size() >= 3, kWaitMs);

    ::kill(pid_t(cli.processId()), signalNumber);

    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 0);
    const QByteArray content = fileContent(csv);
    QVERIFY(content.endsWith('\n'));
    for (const QByteArray& row : rowsOf(content))
        QCOMPARE(row.split(';').size(), kRowFields);
}

void CliRecordTest::refusalsAreOneLineAndLeaveNoFile_data()
{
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
    QVERIFY(!QFile::exists(path("out.csv")));
}

void CliRecordTest::aNamedPipeWithoutReaderIsRefusedAtOnce()
{
    PtyBoard board(path("ttyBOARD"));
    QVERIFY(board.isValid());
    const QString fifo = path("night.csv");
    QVERIFY(makeFifo(fifo));
    QProcess cli; // in a process of its own: were it held by the pipe, the test would go on
    cli.start(cliExecutable(), {"record", board.linkPath(), "-o", fifo});

    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()),
             "morvelandike-cli record : impossible de créer " + fifo +
                 " (ce n'est pas un fichier ordinaire mais un tube nommé (FIFO))\n");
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
    int sent = 0;
    connect(&feeder, &QTimer::timeout, this, [&] {
        if (sent < 200)
            board.send(frameLine(10 + sent++ % 20));
    });
    feeder.start(1);

    CliRun run;
    {
        const FullDisk full(disk, path("disk"), rlim_t(limit));
        if (!full.holds())
            QSKIP("no small file system can be mounted here");
        run = runCli({"record", board.linkPath(), "-o", csv, "--duration", "10"});
        const qsizetype told = framesTold(run.err);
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
    QVERIFY(cli.waitForStarted());
    // A frame at each try until the recording takes one: sent before it listens, a frame is
    // dropped.
    QTRY_VERIFY_WITH_TIMEOUT(cli.state() == QProcess::NotRunning || !board.send(frameLine(12)),
                             kWaitMs);

    QCOMPARE(cli.exitCode(), 2);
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
    QCOMPARE(error.count('\n'), 1);
    QVERIFY(holdsWholeRows(fileContent(csv), framesTold(error)));
}

QTEST_GUILESS_MAIN(CliRecordTest)
#include "tst_cli_record.moc"
