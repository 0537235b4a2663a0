/*
 * Checks the render command from the outside: a made-up log goes in, the program runs, and its
 * exit status, its standard error and the file it leaves are compared with what the test expects.
 * Before a test or one of its data rows starts, init() makes a new temporary folder holding a
 * one-minute log. The data functions run ahead of that, so they write LOG and DIR where paths
 * belong and the test bodies fill them in. The tests on times and titles also read pixels back and
 * compare them with the layout, colours and title painter called directly here.
 */
#include "../e2e/WriteProtection.h"
#include "AnalysisPicture.h"
#include "ChannelAxis.h"
#include "CliRun.h"
#include "FileContent.h"
#include "FullDisk.h"
#include "LevelColours.h"
#include "LogRecord.h"
#include "NonRegularFiles.h"
#include "PictureTitle.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Registers the enum as a Qt metatype for the `disk` column of the full-disk test. The macro
// specialises a Qt template, so it has to stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(FullDisk::Kind)

namespace {

// Upper bound in milliseconds for the runs started here through QProcess. waitForFinished returns
// as soon as the program ends, so a quick run does not pay for it.
inline constexpr int kWaitMs = 30000;

// Sweeps one a second from 03:00: a carrier on channels 60 and 61 over a quiet floor, which
// moves to channels 20 and 21 from `movesAt` seconds on.
QByteArray carrierLog(int seconds, int movesAt = std::numeric_limits<int>::max())
{
    QByteArray log;
    // A fixed start makes the expected titles and the --from and --to times plain constants: the
    // last of 60 sweeps is at 03:00:59.
    const QDateTime start(QDate(2026, 12, 17), QTime(3, 0));
    for (int s = 0; s < seconds; ++s) {
        // The move happens at the second `movesAt` itself: with 120, second 119 is still on
        // channel 60 and second 120 is on 20. The default, the largest int, keeps the carrier on
        // 60 for the whole log.
        const int carrier = s < movesAt ? 60 : 20;
        QByteArray frame = "nbr:1-80";
        // One two-digit level per channel. At s = 0, channel 1 gets 2 + 1 % 3 = 3, written ;03,
        // while channels 60 and 61 get ;25. The floor stays between 2 and 4 and shifts with the
        // second, so it is well apart from the carrier's 25 that the waterfall test looks for.
        for (int k = 1; k <= 80; ++k)
            frame +=
                ';' + QByteArray::number(k == carrier || k == carrier + 1 ? 25 : 2 + (k + s) % 3)
                          .rightJustified(2, '0');
        log += logRecord(start.addSecs(s), frame + "\r\n", QLocale(QLocale::French));
    }
    return log;
}

// False if the file can't be opened or takes fewer bytes than given. The QFile closes as the
// function returns, so a program started afterwards reads the content from the file and does not
// miss bytes still in a buffer. Old content is truncated, which lets a test put its own log over
// the one from init().
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Looks at one pixel in three both ways, 400 x 267 of them for a 1200x800 picture, so the result
// is a lower bound: a line one pixel thick can fall between samples. An image that could not be
// loaded has no pixels and gives 0.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace

// The analysis picture of a whole file, drawn offscreen into a PNG.
class CliRenderTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this by its name before each test function and each data row, so it must stay
    // a private slot called init.
    void init();

    void drawsAPictureOfTheAskedSize_data();
    void drawsAPictureOfTheAskedSize();
    void refusalsAreOneLineAndStatus2_data();
    void refusalsAreOneLineAndStatus2();
    void aLogWithoutFramesIsStatus1();
    void theProgramDrawsWithoutAnyDisplay();
    void standardErrorCarriesOurLinesOnly_data();
    void standardErrorCarriesOurLinesOnly();
    void nothingTheUserKeepsIsReplaced_data();
    void nothingTheUserKeepsIsReplaced();
    void replacesAPictureOrWhatItIsForcedTo_data();
    void replacesAPictureOrWhatItIsForcedTo();
    void aFullDiskKeepsTheOldPicture_data();
    void aFullDiskKeepsTheOldPicture();
    void aReadOnlyFolderIsNamed();
    void readsStandardInputThroughAPipe();
    void theTimeChosenIsTheTimeDrawn_data();
    void theTimeChosenIsTheTimeDrawn();
    void theTitleNamesTheFileAndItsTime_data();
    void theTitleNamesTheFileAndItsTime();

private:
    // Full path of a name in the current test's folder. It needs m_dir, so it can't be used in the
    // data functions, the first of which runs before any init().
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    // Owns the folder of the running test. Giving it a new value deletes the folder before it with
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the log that init() writes; a test may overwrite the file but keeps the path.
    QString m_log;
};

// A QVERIFY that fails here makes Qt Test skip the body of the test, so the tests can rely on the
// folder and the log without checking them again.
void CliRenderTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_log = path("log.txt");
    QVERIFY(writeFile(m_log, carrierLog(60)));
}

void CliRenderTest::drawsAPictureOfTheAskedSize_data()
{
    QTest::addColumn<QStringList>("size");
    QTest::addColumn<QSize>("expected");

    // No --size at all: this row pins the default, on which the replacement test below also
    // relies.
    QTest::newRow("default") << QStringList{} << QSize(1200, 800);
    QTest::newRow("asked") << QStringList{"--size", "640x480"} << QSize(640, 480);
    // 200 is the lowest side accepted, and the capital X must be read like the small one.
    QTest::newRow("smallest") << QStringList{"--size", "200X200"} << QSize(200, 200);
}

void CliRenderTest::drawsAPictureOfTheAskedSize()
{
    QFETCH(QStringList, size);
    QFETCH(QSize, expected);
    const QString png = path("out.png");

    const CliRun run = runCli(QStringList{"render", m_log, "-o", png} + size);

    // Compared ahead of the status, so that a failing run shows its message in the test report and
    // not just a number.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // A missing or unreadable PNG gives a null image of size 0x0, so the size check also proves
    // that a picture was written.
    const QImage image(png);
    QCOMPARE(image.size(), expected);
    // Axes, labels, legend, traces and the waterfall's colours: far from a blank page.
    QVERIFY(distinctColours(image) > 20);
}

void CliRenderTest::refusalsAreOneLineAndStatus2_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("error"); // how the line begins

    // Ends the messages about words the command could not understand. Rows whose words are well
    // formed but whose file, folder or time order is at fault go without it.
    const QString misuse = " (voir morvelandike-cli render --help)";
    QTest::newRow("no image named") << QStringList{"render", "LOG"}
                                    << "morvelandike-cli render : image à écrire manquante "
                                       "(-o IMAGE.png)" +
                                           misuse;
    QTest::newRow("size in words")
        << QStringList{"render", "LOG", "-o", "DIR/a.png", "--size", "grand"}
        << "morvelandike-cli render : taille « grand » invalide : LARGEURxHAUTEUR, de 200 à "
           "10000 pixels de côté" +
               misuse;
    QTest::newRow("size too small")
        << QStringList{"render", "LOG", "-o", "DIR/a.png", "--size", "1200x100"}
        << "morvelandike-cli render : taille « 1200x100 » invalide : LARGEURxHAUTEUR, de 200 "
           "à 10000 pixels de côté" +
               misuse;
    // The expected text stops before the system's own cause, since the test compares just the
    // start of the line.
    QTest::newRow("missing file") << QStringList{"render", "DIR/none.txt", "-o", "DIR/a.png"}
                                  << "morvelandike-cli render : Le fichier « DIR/none.txt » n'a "
                                     "pas pu être lu : ";
    QTest::newRow("span in words")
        << QStringList{"render", "LOG", "-o", "DIR/a.png", "--span", "1 jour"}
        << "morvelandike-cli render : durée « 1 jour » invalide pour --span : 1m, 10m, 1h ou un "
           "entier suivi de s, min ou h, de 1 s à 24 h" +
               misuse;
    // One hour above the 24 h limit. The row checks the start of the message only; the row before
    // it holds the accepted forms in full.
    QTest::newRow("span over a day")
        << QStringList{"render", "LOG", "-o", "DIR/a.png", "--span", "25h"}
        << "morvelandike-cli render : durée « 25h » invalide pour --span";
    QTest::newRow("time in words")
        << QStringList{"render", "LOG", "-o", "DIR/a.png", "--from", "midi"}
        << "morvelandike-cli render : heure « midi » invalide pour --from : "
           "AAAA-MM-JJTHH:MM[:SS] ou HH:MM[:SS]" +
               misuse;
    // Both times lie inside the log, which runs from 03:00:00 to 03:00:59, so their order is the
    // one thing left to refuse.
    QTest::newRow("to before from")
        << QStringList{"render", "LOG",
                       "-o",     "DIR/a.png",
                       "--from", "2026-12-17T03:00:30",
                       "--to",   "2026-12-17T03:00:10"}
        << "morvelandike-cli render : --to ne vient pas après --from dans cet enregistrement";
    // The folder DIR/no is not created by the test, so the log can be read and the failure comes
    // from the output side.
    QTest::newRow("image into a missing folder")
        << QStringList{"render", "LOG", "-o", "DIR/no/a.png"}
        << "morvelandike-cli render : impossible d'écrire DIR/no/a.png (Fichier ou dossier "
           "introuvable)";
}

void CliRenderTest::refusalsAreOneLineAndStatus2()
{
    QFETCH(QStringList, words);
    QFETCH(QString, error);
    // The real paths are put in here because init() makes a new folder for each row, after the
    // data function has run. The expected error needs DIR replaced as well, or it would not match
    // the path the program was given.
    words.replaceInStrings("LOG", m_log).replaceInStrings("DIR", m_dir->path());
    error.replace("DIR", m_dir->path());

    const CliRun run = runCli(words);

    QCOMPARE(run.status, 2);
    // One line, naming the file; the reader's own words may go on after the part shown.
    QVERIFY2(run.err.startsWith(error), qPrintable(run.err));
    // Together with the next check this means a single complete line: one line end, and it is the
    // last character.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY(run.err.endsWith('\n'));
    // The rows that name an image in DIR use a.png, so a refused command must not leave even an
    // empty file there.
    QVERIFY(!QFile::exists(path("a.png")));
}

void CliRenderTest::aLogWithoutFramesIsStatus1()
{
    const QString log = path("noframes.txt");
    // A record of the same log form but without a frame: the file can be read, yet nothing in it
    // can be drawn. That is status 1, set apart from the 2 given to refused words and unreadable
    // files.
    QVERIFY(writeFile(log, logRecord(QDateTime::currentDateTime(), "PROG\r\n", QLocale::c())));

    const CliRun run = runCli({"render", log, "-o", path("a.png")});

    QCOMPARE(run.status, 1);
    QCOMPARE(run.err,
             "morvelandike-cli render : " + log + " ne contient aucune trame à dessiner\n");
    QVERIFY(!QFile::exists(path("a.png")));
}

void CliRenderTest::theProgramDrawsWithoutAnyDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Removed too, so that a platform chosen for the test run is not handed down: the program has
    // to manage offscreen by itself.
    environment.remove("QT_QPA_PLATFORM");
    QProcess cli;
    cli.setProcessEnvironment(environment);
    const QString png = path("night.png");

    cli.start(cliExecutable(), {"render", m_log, "-o", png, "--size", "800x600"});

    // False on a timeout or if the program could not start, so the exit code below belongs to a
    // finished run.
    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QImage(png).size(), QSize(800, 600));
}

void CliRenderTest::standardErrorCarriesOurLinesOnly_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    QTest::newRow("render") << QStringList{"render", "LOG", "-o", "DIR/night.png"} << 0
                            << QString();
    QTest::newRow("render of a missing file")
        << QStringList{"render", "DIR/none.txt", "-o", "DIR/night.png"} << 2
        << "morvelandike-cli render : Le fichier « DIR/none.txt » n'a pas pu être lu : Fichier ou "
           "dossier introuvable\n";
    // A command that draws nothing, held to the same silence on standard error.
    QTest::newRow("stats") << QStringList{"stats", "LOG"} << 0 << QString();
}

// As cron or ssh run it: no display, no per-session runtime folder.
void CliRenderTest::standardErrorCarriesOurLinesOnly()
{
    QFETCH(QStringList, words);
    QFETCH(int, status);
    QFETCH(QString, error);
    words.replaceInStrings("LOG", m_log).replaceInStrings("DIR", m_dir->path());
    error.replace("DIR", m_dir->path());
    // Made before the run so that TMPDIR names an existing folder; whatever the program leaves
    // there shows up in the listing at the end.
    QVERIFY(QDir(m_dir->path()).mkdir("tmp"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without XDG_RUNTIME_DIR Qt picks a runtime folder itself and warns about it on standard
    // error, which the exact comparison below would show.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(name);
    environment.insert("TMPDIR", path("tmp")); // where Qt would make a runtime folder of its own
    QProcess cli;
    cli.setProcessEnvironment(environment);

    cli.start(cliExecutable(), words);

    QVERIFY(cli.waitForFinished(kWaitMs));
    QCOMPARE(cli.exitCode(), status);
    // The whole text is compared, not its start as in the refusals test, so one stray warning from
    // a library makes the row fail.
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), error);
    // Hidden entries are listed as well, since a leftover folder with a leading dot would
    // otherwise go unseen.
    QCOMPARE(QDir(path("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void CliRenderTest::nothingTheUserKeepsIsReplaced_data()
{
    QTest::addColumn<QStringList>("output"); // -o and what goes with it
    QTest::addColumn<QString>("error");

    // %1 takes the output name as typed and LOG stays for the recording's path. For the link row
    // this gives DIR/link.png before the colon and the log's own path in the brackets.
    const QString recording = "impossible d'écrire %1 : c'est le fichier à dessiner (LOG)\n";
    QTest::newRow("the recording itself") << QStringList{"-o", "LOG"} << recording.arg("LOG");
    // --force lifts the refusal for a text file, in the replacement test below, but must not lift
    // it for the recording.
    QTest::newRow("the recording, forced")
        << QStringList{"-o", "LOG", "--force"} << recording.arg("LOG");
    QTest::newRow("a link to the recording")
        << QStringList{"-o", "DIR/link.png"} << recording.arg("DIR/link.png");
    QTest::newRow("a second name of the recording")
        << QStringList{"-o", "DIR/hard.png"} << recording.arg("DIR/hard.png");
    QTest::newRow("a text file")
        << QStringList{"-o", "DIR/notes.txt"}
        << "DIR/notes.txt existe et n'est pas une image PNG : ajoutez --force pour le "
           "remplacer\n";
    // Forced as well: --force is about replacing ordinary files, so it does not help with a
    // folder.
    QTest::newRow("a folder") << QStringList{"-o", "DIR/folder", "--force"}
                              << "impossible d'écrire DIR/folder (ce n'est pas un fichier "
                                 "ordinaire mais un dossier)\n";
    QTest::newRow("a named pipe") << QStringList{"-o", "DIR/fifo.png"}
                                  << "impossible d'écrire DIR/fifo.png (ce n'est pas un fichier "
                                     "ordinaire mais un tube nommé (FIFO))\n";
}

void CliRenderTest::nothingTheUserKeepsIsReplaced()
{
    QFETCH(QStringList, output);
    QFETCH(QString, error);
    const QByteArray log = fileContent(m_log);
    const QByteArray notes = "Relevés du 17 décembre\n";
    // The files for the whole table are made for each row, so a row can be added or moved without
    // touching the setup. `notes` is kept to be compared after the run.
    QVERIFY(writeFile(path("notes.txt"), notes));
    QVERIFY(QFile::link(m_log, path("link.png")));
    // A hard link: a second directory entry for the same file, with nothing in its path that leads
    // back to the log. Comparing names or resolving symbolic links is not enough to recognise it.
    QVERIFY(::link(QFile::encodeName(m_log).constData(),
                   QFile::encodeName(path("hard.png")).constData()) == 0);
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    QVERIFY(makeFifo(path("fifo.png")));
    output.replaceInStrings("LOG", m_log).replaceInStrings("DIR", m_dir->path());
    error.replace("LOG", m_log).replace("DIR", m_dir->path());

    const CliRun run = runCli(QStringList{"render", m_log} + output);

    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, "morvelandike-cli render : " + error);
    // Read back through the log's own path, this also covers the two links, since writing through
    // either would change the same content.
    QCOMPARE(fileContent(m_log), log);
    // Renaming a finished picture over the link would leave the recording intact but turn the link
    // into a plain file; the content check above would miss that.
    QVERIFY(QFileInfo(path("link.png")).isSymLink());
    QCOMPARE(fileContent(path("notes.txt")), notes);
    // In the same way, the pipe must still be a pipe and not a PNG that took its name.
    QVERIFY(isFifo(path("fifo.png")));
}

void CliRenderTest::replacesAPictureOrWhatItIsForcedTo_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("options");

    // A null QByteArray tells the test to draw the older picture with the program; the empty but
    // non-null one in the next row is written as a file of zero bytes.
    QTest::newRow("an older picture") << QByteArray() << QStringList{};
    QTest::newRow("an empty file") << QByteArray("") << QStringList{};
    QTest::newRow("a text file, forced") << QByteArray("notes\n") << QStringList{"--force"};
}

void CliRenderTest::replacesAPictureOrWhatItIsForcedTo()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, options);
    const QString png = path("night.png");
    // isNull() and not isEmpty(): the latter is true for both rows and would lose the empty-file
    // case. The older picture is 300x200, so finding 1200x800 at the end proves it was replaced
    // and not merely left in place.
    if (before.isNull())
        QCOMPARE(runCli({"render", m_log, "-o", png, "--size", "300x200"}).status, 0);
    else
        QVERIFY(writeFile(png, before));

    const CliRun run = runCli(QStringList{"render", m_log, "-o", png} + options);

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(QImage(png).size(), QSize(1200, 800));
}

void CliRenderTest::aFullDiskKeepsTheOldPicture_data()
{
    QTest::addColumn<FullDisk::Kind>("disk");
    QTest::addColumn<QString>("cause");
    // The two kinds fail with different system errors, so the cause in brackets tells whether the
    // real one reached the message.
    QTest::newRow("size limit") << FullDisk::Kind::SizeLimit << "Fichier trop volumineux";
    QTest::newRow("full file system")
        << FullDisk::Kind::SmallFileSystem << "Aucun espace disponible sur le disque";
}

void CliRenderTest::aFullDiskKeepsTheOldPicture()
{
    QFETCH(FullDisk::Kind, disk);
    QFETCH(QString, cause);
    QVERIFY(QDir(m_dir->path()).mkdir("disk"));
    const QString png = path("disk/night.png");

    const FullDisk full(disk, path("disk"), 1024); // the old picture fits, the new one not
    // Some machines do not allow this setup. The test is then skipped, as a run on an ordinary
    // disk would succeed and prove nothing.
    if (!full.holds())
        QSKIP("no small file system can be mounted here");
    QImage old(16, 16, QImage::Format_RGB32);
    old.fill(Qt::darkBlue);
    // Saved after the FullDisk object is set up, so that the old picture lies in the folder as the
    // program will find it.
    QVERIFY(old.save(png));
    const QByteArray before = fileContent(png);
    const CliRun run = runCli({"render", m_log, "-o", png});

    QCOMPARE(run.status, 2);
    QCOMPARE(run.err,
             "morvelandike-cli render : impossible d'écrire " + png + " (" + cause + ")\n");
    // Byte for byte the same, so the old file was neither truncated nor partly overwritten when
    // the write failed.
    QCOMPARE(fileContent(png), before);
    // Hidden files are listed too: a half-written temporary file left beside the picture would
    // fail here.
    QCOMPARE(QDir(path("disk")).entryList(QDir::Files | QDir::Hidden), QStringList{"night.png"});
}

void CliRenderTest::aReadOnlyFolderIsNamed()
{
    QVERIFY(QDir(m_dir->path()).mkdir("locked"));
    const QString png = path("locked/night.png");
    const WriteProtection locked(path("locked"));
    // The protection may have no effect, for example where permissions are not enforced; the run
    // would then succeed and the test is skipped.
    if (!locked.holds())
        QSKIP("this file system lets anyone write");

    const CliRun run = runCli({"render", m_log, "-o", png});

    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, "morvelandike-cli render : impossible d'écrire " + png + " (Accès refusé)\n");
    QVERIFY(!QFile::exists(png));
}

void CliRenderTest::readsStandardInputThroughAPipe()
{
    const QString fromFile = path("file.png");
    const QString fromPipe = path("pipe.png");
    const QByteArray log = fileContent(m_log);

    // --no-title is needed for the comparison: titles name their source, "entrée standard" here
    // and log.txt for the other run, so the two pictures would differ.
    const CliRun run = runCliOnInput({"render", "-", "-o", fromPipe, "--no-title"}, log);

    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(runCliOnInput({"render", m_log, "-o", fromFile, "--no-title"}, {}).status, 0);
    // QImage compares size and pixels, not the PNG bytes.
    QCOMPARE(QImage(fromPipe), QImage(fromFile));
    // Just the first two column names of a CSV recording and no channels, so the input counts as
    // neither accepted format. The message must name standard input, as there is no path to show.
    const CliRun empty = runCliOnInput({"render", "-", "-o", fromPipe}, "time;ms\n");
    QCOMPARE(empty.status, 2);
    QCOMPARE(empty.err, "morvelandike-cli render : L'entrée standard n'est ni un journal brut "
                        "(log.txt) ni un enregistrement CSV de l'analyse.\n");
}

void CliRenderTest::theTimeChosenIsTheTimeDrawn_data()
{
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<double>("share60"); // of the waterfall's height with the carrier there
    QTest::addColumn<double>("share20");
    // Three minutes: the carrier on 60 for two, then on 20 for one.
    QTest::newRow("the whole file") << QStringList{} << 2 / 3.0 << 1 / 3.0;
    // The span counts back from the end of the log, 03:02 to 03:03, when the carrier has already
    // moved.
    QTest::newRow("the last minute") << QStringList{"--span", "1m"} << 0.0 << 1.0;
    // The window is longer than the log and the time without sweeps stays blank: 120 / 600 = 0.2
    // and 60 / 600 = 0.1.
    QTest::newRow("ten minutes, mostly empty") << QStringList{"--span", "10m"} << 0.2 << 0.1;
    QTest::newRow("a window") << QStringList{"--from", "03:00", "--to", "03:01"} << 1.0 << 0.0;
    // Covers 03:01:00 to 03:02:30: 60 s on channel 60, then 30 s on channel 20, out of 90.
    QTest::newRow("a span ending at --to")
        << QStringList{"--span", "90s", "--to", "03:02:30"} << 2 / 3.0 << 1 / 3.0;
    // Runs on to the end of the log: 30 s on channel 60, then 60 s on channel 20.
    QTest::newRow("from a time on") << QStringList{"--from", "03:01:30"} << 1 / 3.0 << 2 / 3.0;
}

void CliRenderTest::theTimeChosenIsTheTimeDrawn()
{
    QFETCH(QStringList, choice);
    QFETCH(double, share60);
    QFETCH(double, share20);
    // Replaces the one-minute log from init() with three minutes, the carrier moving at second
    // 120.
    QVERIFY(writeFile(m_log, carrierLog(180, 120)));
    const QString png = path("span.png");
    const CliRun run =
        runCli(QStringList{"render", m_log, "-o", png, "--size", "640x600", "--no-title"} + choice);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);

    const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
    // Positions come from the class's own layout and not from fixed numbers. They fit the PNG
    // because the run passes --no-title, so the image has no title band.
    AnalysisPicture picture; // for its layout at that size
    picture.setSize(image.size());
    const QRect& waterfall = picture.layout().waterfall;
    // Share of the waterfall's rows, along the column of one channel, that have the colour of
    // level 25, the level carrierLog gives the carrier.
    const auto share = [&](int channel) {
        const int x = channel_axis::pixelOf(waterfall, channel);
        int rows = 0;
        // QRect's bottom() is the last row inside, top + height - 1, so <= visits exactly height()
        // rows, the number divided by below.
        for (int y = waterfall.top(); y <= waterfall.bottom(); ++y)
            rows += (image.pixel(x, y) | 0xFF000000) == level_colours::ofLevel(25);
        return double(rows) / waterfall.height();
    };
    // A row is a slice of the time drawn: the carrier fills its share of it, give or take a
    // second of the time a sweep stands for.
    QVERIFY2(std::abs(share(60) - share60) < 0.03, qPrintable(QString::number(share(60))));
    // In the shortest window, 60 s, one sweep stands for 1 / 60, about 0.017 of the height, so
    // 0.03 leaves room for one sweep but not for two. The measured share is printed on failure.
    QVERIFY2(std::abs(share(20) - share20) < 0.03, qPrintable(QString::number(share(20))));
}

void CliRenderTest::theTitleNamesTheFileAndItsTime_data()
{
    QTest::addColumn<bool>("fromPipe");
    QTest::addColumn<QString>("title");

    // The end is the time of the last sweep, second 59, not the end of the minute.
    QTest::newRow("a file") << false << "log.txt, du 2026-12-17 03:00:00 au 2026-12-17 03:00:59";
    QTest::newRow("standard input")
        << true << "entrée standard, du 2026-12-17 03:00:00 au 2026-12-17 03:00:59";
}

void CliRenderTest::theTitleNamesTheFileAndItsTime()
{
    QFETCH(bool, fromPipe);
    QFETCH(QString, title);
    const QString input = fromPipe ? QStringLiteral("-") : m_log;
    const QByteArray log = fromPipe ? fileContent(m_log) : QByteArray();
    const QSize size(640, 480);
    // Ends with -o so that the output path can be appended directly after it.
    const QStringList words{"render", input, "--size", "640x480", "-o"};

    QCOMPARE(runCliOnInput(words + QStringList{path("titled.png")}, log).status, 0);
    QCOMPARE(runCliOnInput(words + QStringList{path("bare.png"), "--no-title"}, log).status, 0);

    // Brought to the format of the band painted below, so that the comparison is between like
    // pixels.
    const QImage titled = QImage(path("titled.png")).convertToFormat(QImage::Format_RGB32);
    const QImage bare = QImage(path("bare.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(titled.size(), size);
    QCOMPARE(bare.size(), size);
    // The band at the top holds the title, as the title's painter draws it here.
    QImage band(size.width(), picture_title::bandHeight(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the band is read. QImage does not clear its
        // memory, so the equality below also relies on paint() covering the whole rectangle.
        QPainter painter(&band);
        picture_title::paint(painter, band.rect(), title);
    }
    // Guards the comparison below: two blank bands would be equal too.
    QVERIFY(distinctColours(band) > 1);
    QCOMPARE(titled.copy(band.rect()), band);
    // The same area without the title must differ, or the match above would say nothing about
    // --no-title.
    QVERIFY(bare.copy(band.rect()) != band);
}

// The test paints text itself, which needs a GUI application object, and this macro creates one.
// The moc file is included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CliRenderTest)
#include "tst_cli_render.moc"
