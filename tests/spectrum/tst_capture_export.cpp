/*
 * Checks the exact bytes of an exported capture and how the export behaves toward the user and the
 * disk. Tests of the bytes call captureCsv directly. The others hand exportCapture a set of
 * callbacks from ScriptedUser, which plays back prepared answers and records what was asked, then
 * inspect a temporary folder. init() renews that folder and the capture before each test and each
 * data row, so a test may count the files it finds.
 */
#include "CaptureExport.h"
#include "FileContent.h"
#include "FileSizeLimit.h"
#include "NonRegularFiles.h"
#include "UniformLevels.h"

#include <QtTest>

#include <unistd.h>

// Lets a LevelTable be a column type in rows_data(). The macro has to stay at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(LevelTable)

namespace {

// A failed check in here returns only from this helper; the calling test is marked as failed but
// goes on running. The file is closed, and so flushed, when the function returns.
void writeContent(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Permission checks go by the effective user id, so that is the one asked for, not the real one.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Answers the export's questions as a user would, and records what was asked.
struct ScriptedUser {
    QString fileName;         // what the save dialog returns; empty for a cancel
    QStringList laterNames;   // what it returns when shown again; none left is a cancel
    bool createAnswer = true; // answer to "create the file?"
    // Counts the dialogs of the current export only; the recorded questions and errors add up over
    // several exports.
    int dialogs = 0;
    // Runs inside the dialog callback before a name is returned, so a test can change state while
    // the export is waiting.
    std::function<void()> whileDialogOpen;

    // Overwritten by each dialog, so this and the initial name describe the last one shown.
    QString askedFolder;
    QString askedInitialName;
    QStringList questions;
    QStringList errors;

    // One export's answers: the dialog count starts again.
    capture_export::Prompts prompts()
    {
        dialogs = 0;
        capture_export::Prompts prompts;
        prompts.askFileName = [this](const QString& folder, const QString& initialName) {
            askedFolder = folder;
            askedInitialName = initialName;
            if (whileDialogOpen)
                whileDialogOpen();
            // The first dialog gives fileName and later ones use up laterNames. Once that list is
            // empty the answer is a cancel, which ends the exchange even when createAnswer stays
            // false.
            if (dialogs++ == 0)
                return fileName;
            return laterNames.isEmpty() ? QString() : laterNames.takeFirst();
        };
        prompts.askYesNo = [this](const QString& question) {
            questions << question;
            return createAnswer;
        };
        prompts.showError = [this](const QString& message) { errors << message; };
        return prompts;
    }
};

} // namespace

// The bytes of the export file, and the export's dialogue with the user and the disk.
class TestCaptureExport : public QObject {
    Q_OBJECT

private slots:
    void init();

    void headerAndLayout();
    void rows_data();
    void rows();

    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void dialogStartsInProgramFolder();
    void newFileNeedsConfirmation_data();
    void newFileNeedsConfirmation();
    void declinedCreationLetsTheUserChooseAgain();
    void exportOntoANamedPipeIsRefused();
    void existingFileIsReplacedWhole();
    void nameWithoutExtensionIsKept();
    void twoExportsGiveIdenticalFiles();
    void captureIsReadAfterDialogCloses();

    void readOnlyFileKeepsOldContent();
    void readOnlyFolderGetsNoFile();
    void fullDiskKeepsOldContent();

private:
    QString pathOf(const QString& name) const { return m_folder->filePath(name); }
    // Hidden and System are included so that leftover hidden files and special files such as FIFOs
    // are listed too, not just ordinary ones.
    QStringList folderEntries() const
    {
        return QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    LevelTable m_capture{};
};

// Assigning a new QTemporaryDir destroys the previous one, which removes its folder and contents.
void TestCaptureExport::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_capture = uniform(12);
}

void TestCaptureExport::headerAndLayout()
{
    const QByteArray csv = capture_export::captureCsv(LevelTable{});

    // The header is 20 bytes long; rows() relies on the same length to know where the channel rows
    // begin.
    QCOMPARE(csv.left(20), QByteArray::fromHex("4672657175656e63653b56616c6575720d0a0d0a"));
    QVERIFY(csv.endsWith("\r\n"));
    // Dropping the final line end keeps split() from adding an empty last element. It also leaves
    // the last line without its carriage return, so the loop below skips that line. The 82 lines
    // are 2 of header and 80 of channels.
    const QList<QByteArray> lines = csv.chopped(2).split('\n');
    QCOMPARE(lines.size(), 82);
    for (const QByteArray& line : lines.first(lines.size() - 1))
        QVERIFY2(line.endsWith('\r'), line.constData());
    // Equal counts, together with the check on each line, rule out a stray carriage return inside
    // a line.
    QCOMPARE(csv.count('\n'), csv.count('\r'));
    // Before any trigger every row is the frequency and the semicolon alone.
    QCOMPARE(lines.at(2), QByteArray("2.401;\r"));
    QCOMPARE(lines.at(81), QByteArray("2.480;"));
    // An empty row such as 2.401; is 6 characters plus 2 for the line end, which makes 660 bytes
    // in total.
    QCOMPARE(csv.size(), 20 + 80 * 8);
}

void TestCaptureExport::rows_data()
{
    QTest::addColumn<LevelTable>("capture");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("row");

    // The table is indexed by channel number, 1 to 80, and a channel may hold no level at all, as
    // 17 does after reset().
    LevelTable capture = uniform(25);
    capture[7] = 1; // a received 0 is stored as 1
    capture[9] = -3;
    capture[17].reset();
    capture[80] = 31;

    QTest::newRow("level 25 on channel 1")
        << capture << 1 << QByteArray::fromHex("322e3430313b203235200d0a");
    // A level that is not negative has a space where the minus sign would be, and each level is
    // followed by a space.
    QTest::newRow("level stored as 1") << capture << 7 << QByteArray("2.407; 1 \r\n");
    QTest::newRow("negative level") << capture << 9 << QByteArray("2.409;-3 \r\n");
    // A channel without a level still gets its row, so the number of rows never depends on what
    // was received.
    QTest::newRow("channel never received") << capture << 17 << QByteArray("2.417;\r\n");
    QTest::newRow("last channel") << capture << 80 << QByteArray("2.480; 31 \r\n");
    QTest::newRow("before any trigger") << LevelTable{} << 40 << QByteArray("2.440;\r\n");
}

void TestCaptureExport::rows()
{
    QFETCH(LevelTable, capture);
    QFETCH(int, channel);
    QFETCH(QByteArray, row);

    const QByteArray csv = capture_export::captureCsv(capture);
    // The first six characters, such as 2.407; for channel 7, identify a row. Requiring a position
    // of at least 20 rejects both a missing row, which gives -1, and a match inside the header.
    const int start = csv.indexOf(row.left(6));
    QVERIFY(start >= 20);
    QCOMPARE(csv.mid(start, csv.indexOf("\r\n", start) + 2 - start), row);
    // Checks the table itself: the expected row must belong to the channel named beside it.
    // Channel 7 is padded to 07.
    QCOMPARE(row.left(6),
             QByteArray("2.4") + QByteArray::number(channel).rightJustified(2, '0') + ';');
}

void TestCaptureExport::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("answer");

    QTest::newRow("dialog cancelled") << QString();
    QTest::newRow("initial pattern left as it was") << QStringLiteral("*.csv");
}

void TestCaptureExport::cancelWritesNothing()
{
    QFETCH(QString, answer);
    ScriptedUser user;
    // A cancel must stay empty: pathOf() would turn it into the path of the folder.
    user.fileName = answer.isEmpty() ? answer : pathOf(answer);

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QVERIFY(folderEntries().isEmpty());
    // The untouched pattern has to count as a cancel, not as a new file to confirm, although *.csv
    // is a legal file name on Unix.
    QVERIFY(user.questions.isEmpty());
    QVERIFY(user.errors.isEmpty());
}

void TestCaptureExport::dialogStartsInProgramFolder()
{
    // With no file name set the dialog is cancelled at once, which is enough to record how it was
    // opened.
    ScriptedUser user;

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(user.askedFolder, m_folder->path());
    QCOMPARE(user.askedInitialName, QStringLiteral("*.csv"));
}

void TestCaptureExport::newFileNeedsConfirmation_data()
{
    QTest::addColumn<bool>("create");

    QTest::newRow("create answered yes") << true;
    QTest::newRow("create answered no") << false;
}

void TestCaptureExport::newFileNeedsConfirmation()
{
    QFETCH(bool, create);
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("mesure.csv"));
    user.createAnswer = create;

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(user.questions.size(), 1);
    QVERIFY(user.questions.first().contains(QDir::toNativeSeparators(user.fileName)));
    QVERIFY(user.questions.first().contains(QStringLiteral("n'existe pas")));
    // "Non" goes back to the dialog, showing the name chosen; here the user then cancels.
    QCOMPARE(user.dialogs, create ? 1 : 2);
    // Checked only after a refusal, because only then does a second dialog replace the recorded
    // initial name. It holds the bare file name, without the folder.
    if (!create)
        QCOMPARE(user.askedInitialName, QStringLiteral("mesure.csv"));
    QCOMPARE(QFile::exists(user.fileName), create);
    if (create)
        QCOMPARE(fileContent(user.fileName), capture_export::captureCsv(m_capture));
    QCOMPARE(folderEntries().size(), create ? 1 : 0);
}

void TestCaptureExport::declinedCreationLetsTheUserChooseAgain()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("faute.csv"));
    user.createAnswer = false;
    const QString existing = pathOf(QStringLiteral("existant.csv"));
    writeContent(existing, "ancien");
    // createAnswer is still false at this point, so the export can succeed only if the existing
    // file is accepted without asking.
    user.laterNames = {existing};

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(user.dialogs, 2);
    QCOMPARE(user.questions.size(), 1); // the existing file needs no question
    QVERIFY(!QFile::exists(user.fileName));
    QCOMPARE(fileContent(existing), capture_export::captureCsv(m_capture));
}

// Opening a FIFO for writing normally waits for a reader, and there is none here, so an export
// that simply opened it would hang.
void TestCaptureExport::exportOntoANamedPipeIsRefused()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("tube.csv"));
    QVERIFY(makeFifo(user.fileName));

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(user.errors.size(), 1);
    QVERIFY2(
        user.errors.first().startsWith(QStringLiteral("Le fichier « %1 » n'a pas été enregistré.")
                                           .arg(QDir::toNativeSeparators(user.fileName))) &&
            user.errors.first().contains(QStringLiteral("FIFO")),
        qPrintable(user.errors.first()));
    // The pipe must also survive: replacing it with a regular file of the same name would be wrong
    // too.
    QVERIFY(isFifo(user.fileName));
}

void TestCaptureExport::existingFileIsReplacedWhole()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("ancien.csv"));
    // The old content is longer than the export, so writing over it without truncating would leave
    // x characters at the end. Even two-digit levels on all 80 channels give only 20 + 80 * 12 =
    // 980 bytes.
    writeContent(user.fileName, QByteArray(5000, 'x'));

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QVERIFY(user.questions.isEmpty()); // the dialog itself confirmed the overwrite
    QCOMPARE(fileContent(user.fileName), capture_export::captureCsv(m_capture));
    // No temporary or backup file may remain next to the result.
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("ancien.csv")});
}

void TestCaptureExport::nameWithoutExtensionIsKept()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("rapport"));

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    // The name is used exactly as given, with no .csv added.
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("rapport")});
    QCOMPARE(fileContent(user.fileName), capture_export::captureCsv(m_capture));
}

void TestCaptureExport::twoExportsGiveIdenticalFiles()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("a.csv"));
    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);
    user.fileName = pathOf(QStringLiteral("b.csv"));
    // Calling prompts() again resets the dialog count, so the new fileName is returned. Without
    // that the second export would look in laterNames, find it empty and be cancelled.
    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(fileContent(pathOf(QStringLiteral("a.csv"))),
             fileContent(pathOf(QStringLiteral("b.csv"))));
}

void TestCaptureExport::captureIsReadAfterDialogCloses()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("apres.csv"));
    // A frame triggers while the modal dialog is open.
    user.whileDialogOpen = [this] { m_capture = uniform(27); };

    // The capture changes from 12 to 27 during this call, so it has to be passed by reference and
    // read after the dialog. A copy taken earlier would still hold 12.
    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(fileContent(user.fileName), capture_export::captureCsv(uniform(27)));
}

void TestCaptureExport::readOnlyFileKeepsOldContent()
{
    if (runningAsRoot())
        QSKIP("root writes through any permission");
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("protege.csv"));
    writeContent(user.fileName, "ancien contenu");
    // The folder stays writable, so the system would allow a new file to be renamed over this one.
    // The export must respect the protection of the file itself.
    QVERIFY(QFile::setPermissions(user.fileName, QFile::ReadOwner));

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);

    QCOMPARE(user.errors.size(), 1);
    QVERIFY(user.errors.first().contains(QDir::toNativeSeparators(user.fileName)));
    QCOMPARE(fileContent(user.fileName), QByteArray("ancien contenu"));
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("protege.csv")});
}

void TestCaptureExport::readOnlyFolderGetsNoFile()
{
    if (runningAsRoot())
        QSKIP("root writes through any permission");
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("nouveau.csv"));
    // Read and execute still allow listing the folder and looking up names in it; only creating or
    // removing entries is denied.
    QVERIFY(QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::ExeOwner));

    capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);
    const QStringList entries = folderEntries();
    // Restored before the checks, because a failing check returns at once and would leave the
    // folder read-only for its cleanup.
    QFile::setPermissions(m_folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The creation question comes before the failure: the user agrees first, then gets the error.
    QCOMPARE(user.questions.size(), 1);
    QCOMPARE(user.errors.size(), 1);
    QVERIFY(user.errors.first().contains(QDir::toNativeSeparators(user.fileName)));
    QVERIFY(entries.isEmpty());
}

void TestCaptureExport::fullDiskKeepsOldContent()
{
    ScriptedUser user;
    user.fileName = pathOf(QStringLiteral("plein.csv"));
    // 16 bytes repeated 10 times make 160, more than the limit of 64. Writing in place would
    // damage the old content before failing, and the comparison at the end would show it.
    const QByteArray old = QByteArray("ancien contenu\r\n").repeated(10);
    writeContent(user.fileName, old);

    {
        const FileSizeLimit limit(64); // far less than the 660 bytes of the export
        capture_export::exportCapture(user.prompts(), m_folder->path(), m_capture);
    }

    QCOMPARE(user.errors.size(), 1);
    QVERIFY(user.errors.first().contains(QDir::toNativeSeparators(user.fileName)));
    QCOMPARE(fileContent(user.fileName), old);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("plein.csv")});
}

// No GUI application is needed, since the dialogs are replaced by callbacks.
QTEST_GUILESS_MAIN(TestCaptureExport)
#include "tst_capture_export.moc"
