#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "ProgramWindow.h"
#include "PtyBoard.h"
#include "ScanFrames.h"
#include "SimulatedBoard.h"
#include "WriteProtection.h"

#include "CommandBar.h"
#include "ConfigPanel.h"
#include "DiagramPanel.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "WindowControls.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

inline constexpr int kWaitMs = 10000;

const QByteArray kEarlierLog = "01/02/202412:00:00\r\n\r\nnbr:1-1;07\r\n\r\n\r\n\r\n";
const QByteArray kEarlierFile = "written before\r\n";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The same level on every channel.
QList<int> flat(int level)
{
    return QList<int>(kLastChannel, level);
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Files the program cannot write: the log on a full disk or in a folder without write
// access, and a read-only program folder when quitting, exporting and writing temp.txt.
// Each failure is told once, nothing written before is lost, and the program goes on.
class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void logThatCannotBeWritten_data();
    void logThatCannotBeWritten();
    void quitInReadOnlyFolderStillEnds();
    void exportIntoReadOnlyFolder_data();
    void exportIntoReadOnlyFolder();
    void dumpFileInReadOnlyFolder();

private:
    QString programFolder() const { return m_folder->filePath("program"); }
    QString inProgram(const QString& name) const { return QDir(programFolder()).filePath(name); }
    void openWindow();
    void connectBoard();
    void sendFrame(int level);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<PtyBoard> m_board;
    std::unique_ptr<MainWindow> m_window;
    bool m_ended = false;
};

void TestFileFaults::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir().mkpath(programFolder()));
    m_board = std::make_unique<PtyBoard>(m_folder->filePath("board-line"));
    QVERIFY(m_board->isValid());
    QVERIFY(writeSettingsForBoard(programFolder(), m_board->linkPath()));
    m_ended = false;
}

void TestFileFaults::cleanup()
{
    m_window.reset();
    m_board.reset();
    m_folder.reset();
}

void TestFileFaults::openWindow()
{
    m_window = openProgramWindow(programFolder(), [this] { m_ended = true; });
    QVERIFY(m_window);
}

void TestFileFaults::connectBoard()
{
    pressButton(control<GraphicButton>(*m_window, "Command10"), Qt::LeftButton);
    QVERIFY(boardLink(*m_window).isOpen());
    QTRY_VERIFY(!tickDue(*m_window)); // the press's own tick has passed
}

void TestFileFaults::sendFrame(int level)
{
    QVERIFY(m_board->send(frameText(flat(level))));
    QTRY_VERIFY_WITH_TIMEOUT(showsLevels(m_window->spectrum().tab_niveau, flat(level)), kWaitMs);
}

void TestFileFaults::logThatCannotBeWritten_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QByteArray>("earlierLog");
    QTest::newRow("full disk") << true << QByteArray();
    QTest::newRow("folder without write access") << false << QByteArray();
    QTest::newRow("folder without write access, earlier log") << false << kEarlierLog;
}

void TestFileFaults::logThatCannotBeWritten()
{
    QFETCH(bool, fullDisk);
    QFETCH(QByteArray, earlierLog);
    const QString logPath = inProgram("log.txt");
    if (!earlierLog.isEmpty())
        writeFile(logPath, earlierLog);
    openWindow();
    MainWindow& w = *m_window;
    QSignalSpy problems(&boardLink(w), &BoardLink::logProblem);
    DialogAnswerer answerer;

    std::optional<WriteProtection> protection;
    std::optional<FileSizeLimit> diskFull;
    if (!fullDisk) {
        protection.emplace(programFolder());
        if (!protection->holds())
            QSKIP("this file system lets anyone write");
    }
    connectBoard();
    if (fullDisk)
        diskFull.emplace(8); // not even one record fits (set once the port's lock is written)
    QTest::mouseClick(control<QCheckBox>(w, "Check2"), Qt::LeftButton);
    sendFrame(12);

    // One message; the box is unticked, since nothing is logged any more.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.messages().size(), 1, kWaitMs);
    diskFull.reset();
    QCOMPARE(problems.count(), 1);
    const QString message = answerer.messages().first();
    QVERIFY2(message.contains("journal") && message.contains("log.txt"), qPrintable(message));
    QVERIFY(!control<QCheckBox>(w, "Check2")->isChecked());

    // Receiving goes on, with no further message, and the earlier records are still there.
    sendFrame(21);
    sendFrame(5);
    QCOMPARE(problems.count(), 1);
    QCOMPARE(answerer.messages().size(), 1);
    QVERIFY(boardLink(w).isOpen());
    protection.reset();
    if (!fullDisk)
        QCOMPARE(fileContent(logPath), earlierLog);
}

void TestFileFaults::quitInReadOnlyFolderStillEnds()
{
    const QByteArray settings = fileContent(inProgram("param.ini"));
    openWindow();
    MainWindow& w = *m_window;
    DialogAnswerer answerer;
    connectBoard();
    control<QScrollBar>(w, "HScroll1")->setValue(120);

    const QStringList before = filesIn(programFolder());
    {
        WriteProtection protection(programFolder());
        if (!protection.holds())
            QSKIP("this file system lets anyone write");
        QTest::mouseClick(control<GraphicButton>(w, "Command6"), Qt::LeftButton);
    }
    // The settings could not be written; the program ends all the same, without a word
    // (the user is leaving) and without leaving a half-written file behind.
    QVERIFY(m_ended);
    QVERIFY(!boardLink(w).isOpen());
    QCOMPARE(fileContent(inProgram("param.ini")), settings);
    QCOMPARE(filesIn(programFolder()), before);
    QVERIFY(answerer.messages().isEmpty());
}

void TestFileFaults::exportIntoReadOnlyFolder_data()
{
    QTest::addColumn<QByteArray>("earlierFile");
    QTest::newRow("new file") << QByteArray();
    QTest::newRow("file already there") << kEarlierFile;
}

void TestFileFaults::exportIntoReadOnlyFolder()
{
    QFETCH(QByteArray, earlierFile);
    const QString target = inProgram("capture.csv");
    if (!earlierFile.isEmpty())
        writeFile(target, earlierFile);
    openWindow();
    MainWindow& w = *m_window;
    connectBoard();
    pressButton(control<GraphicButton>(w, "Command2"), Qt::LeftButton);
    sendFrame(31); // high enough to cross the trigger line: the capture
    QTRY_VERIFY(showsLevels(w.spectrum().tab_capture, flat(31)));
    const QStringList before = filesIn(programFolder());

    DialogAnswerer answerer;
    answerer.setSaveName("capture.csv");
    {
        WriteProtection protection(programFolder());
        if (!protection.holds())
            QSKIP("this file system lets anyone write");
        QTest::mouseClick(control<QPushButton>(w, "Command4"),
                          Qt::LeftButton); // returns once all is answered
    }
    QCOMPARE(answerer.saveDialogs(), 1);
    QVERIFY(!answerer.messages().isEmpty());
    const QString message = answerer.messages().last();
    QVERIFY2(message.contains("capture.csv") && message.contains("n'a pas été enregistré"),
             qPrintable(message));
    QCOMPARE(fileContent(target), earlierFile);
    QCOMPARE(filesIn(programFolder()), before);

    // The capture is still there and the program goes on receiving.
    QVERIFY(showsLevels(w.spectrum().tab_capture, flat(31)));
    pressButton(control<GraphicButton>(w, "Command2"), Qt::RightButton);
    sendFrame(4);
}

void TestFileFaults::dumpFileInReadOnlyFolder()
{
    writeFile(inProgram("temp.txt"), kEarlierFile);
    openWindow();
    MainWindow& w = *m_window;
    ConfigPanel& panel = *control<ConfigPanel>(w, "Frame2");
    QStringList opened;
    panel.setFileOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    pressButton(control<GraphicButton>(w, "Command9"), Qt::LeftButton);
    control<QPlainTextEdit>(panel, "Text1")->setPlainText("data:80:44:40:C0:FF:07:07:01:01:50:01");

    DialogAnswerer answerer;
    {
        WriteProtection protection(programFolder());
        if (!protection.holds())
            QSKIP("this file system lets anyone write");
        QTest::mouseDClick(control<QPlainTextEdit>(panel, "Text1")->viewport(), Qt::LeftButton);
    }
    QTRY_COMPARE(answerer.messages().size(), 1);
    const QString message = answerer.messages().first();
    QVERIFY2(message.contains("temp.txt"), qPrintable(message));
    QVERIFY(opened.isEmpty()); // an older temp.txt must not pass for this dump
    QCOMPARE(fileContent(inProgram("temp.txt")), kEarlierFile);

    // With write access back, the same double click writes and opens the dump.
    QTest::mouseDClick(control<QPlainTextEdit>(panel, "Text1")->viewport(), Qt::LeftButton);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(fileContent(inProgram("temp.txt")), "data:80:44:40:C0:FF:07:07:01:01:50:01\r\n");
    QCOMPARE(answerer.messages().size(), 1);
}

QTEST_MAIN(TestFileFaults)
#include "tst_gui_file_faults.moc"
