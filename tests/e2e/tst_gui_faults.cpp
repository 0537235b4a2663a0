#include "DialogAnswerer.h"
#include "ProgramWindow.h"
#include "PtyBoard.h"
#include "ScanFrames.h"
#include "SimulatedBoard.h"

#include "CommandBar.h"
#include "DiagramPanel.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "ReceivePump.h"
#include "SerialLink.h"
#include "WindowControls.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>

namespace {

inline constexpr int kWaitMs = 15000;
inline constexpr char kHoldPortOption[] = "--hold-port";
inline constexpr char kHoldExclusiveOption[] = "--hold-exclusive";

// The flood: 1 MiB of garbage a second for 10 s, in slices sent 16 times a second.
inline constexpr int kFloodSeconds = 10;
inline constexpr int kFloodBytesPerSecond = 1 << 20;
inline constexpr int kFloodSlicesPerSecond = 16;
inline constexpr auto kFramePeriod = std::chrono::milliseconds(200); // the board's 5 frames/s

// "7,12,3": the levels as the simulator's frame command takes them.
QByteArray levelList(const QList<int>& levels)
{
    QByteArrayList texts;
    for (int level : levels)
        texts << QByteArray::number(level);
    return texts.join(',');
}

bool allChannelsReceived(const LevelTable& table)
{
    return std::all_of(table.begin() + 1, table.end(),
                       [](const Level& l) { return l.has_value(); });
}

// Garbage as a broken board or a wrong baud rate gives: any byte value at all.
QByteArray garbage(std::mt19937& random, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random() & 0xFF);
    return bytes;
}

// Tells the test that the line is held, then holds it until the test closes our standard
// input.
int holdUntilReleased()
{
    if (::write(STDOUT_FILENO, "held\n", 5) != 5)
        return 1;
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}

// Another program holding the line: a Qt program with a QSerialPort (lock file and
// exclusive mode), or one that only opens the device in exclusive mode.
int holdPort(const QString& option, const QString& device)
{
    if (option == QLatin1String(kHoldPortOption)) {
        QSerialPort port(device);
        return port.open(QIODevice::ReadWrite) ? holdUntilReleased() : 1;
    }
    const int line = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY);
    if (line < 0 || ::ioctl(line, TIOCEXCL) != 0)
        return 1;
    const int result = holdUntilReleased();
    ::ioctl(line, TIOCNXCL); // as a program does when it closes the line
    return result;
}

} // namespace

// Faults on the line in the real window: the device vanishing and coming back, the port
// held by another program, a board flooding the line. Each ends with the program still
// answering and with nothing it had already received lost.
class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deviceVanishesMidFrameAndComesBack();
    void frameWaitingWhenTheDeviceVanishesIsStillShown();
    void repeatedOutagesLeaveOneBox();
    void portHeldByAnotherProgram_data();
    void portHeldByAnotherProgram();
    void floodOfGarbageThenFramesCatchesUpAtOnce();

private:
    void openWindowOn(const QString& line);
    QList<QMessageBox*> visibleMessages() const;
    void closeVisibleMessages();
    void checkStillAnswers();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QSignalSpy> m_problems;
};

void TestFaults::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestFaults::cleanup()
{
    m_problems.reset();
    m_window.reset();
    m_folder.reset();
}

void TestFaults::openWindowOn(const QString& line)
{
    QVERIFY(writeSettingsForBoard(m_folder->path(), line));
    m_window = openProgramWindow(m_folder->path());
    QVERIFY(m_window);
    m_problems = std::make_unique<QSignalSpy>(&boardLink(*m_window), &BoardLink::problem);
}

QList<QMessageBox*> TestFaults::visibleMessages() const
{
    QList<QMessageBox*> boxes;
    for (QMessageBox* box : m_window->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            boxes << box;
    }
    return boxes;
}

void TestFaults::closeVisibleMessages()
{
    for (QMessageBox* box : visibleMessages())
        box->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(visibleMessages().isEmpty());
}

void TestFaults::checkStillAnswers()
{
    // The diagram button still switches the diagram on and off.
    MainWindow& w = *m_window;
    pressButton(control<GraphicButton>(w, "Command2"), Qt::LeftButton);
    QTRY_VERIFY(control<DiagramPanel>(w, "Frame1")->isVisible());
    QCOMPARE(control<GraphicButton>(w, "Command2")->backColor(), colour::kLightGreen);
    pressButton(control<GraphicButton>(w, "Command2"), Qt::RightButton);
    QTRY_VERIFY(!control<DiagramPanel>(w, "Frame1")->isVisible());
}

void TestFaults::deviceVanishesMidFrameAndComesBack()
{
    SimulatedBoard board(m_folder->path());
    QVERIFY(board.waitReady());
    openWindowOn(board.line());
    MainWindow& w = *m_window;
    const QString logPath = m_folder->filePath("log.txt");

    QTest::mouseClick(control<QCheckBox>(w, "Check2"), Qt::LeftButton);
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(allChannelsReceived(w.spectrum().tab_niveau), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(fileContent(logPath).count("nbr:") >= 2, kWaitMs);

    // A frame of 255 fields keeps the line busy for 200 ms: the device goes while it is
    // coming in.
    QVERIFY(board.command("pause"));
    QTRY_VERIFY(!tickDue(w));
    QVERIFY(board.command("frame " + levelList(QList<int>(255, 9))));
    QTRY_VERIFY_WITH_TIMEOUT(tickDue(w), kWaitMs);
    QVERIFY(board.command("unplug"));
    QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), 1, kWaitMs);
    QVERIFY(!boardLink(w).isOpen());
    QCOMPARE(visibleMessages().size(), 1);
    const QString message = visibleMessages().first()->text();
    QVERIFY2(message.contains("COM1") && message.contains("reprendra"), qPrintable(message));
    QCOMPARE(control<GraphicButton>(w, "Command10")->backColor(), colour::kLightGreen);
    closeVisibleMessages();
    const QByteArray logBefore = fileContent(logPath);
    checkStillAnswers();

    // Back at the same path: the link resumes by itself and frames show again.
    QVERIFY(board.command("pause"));
    QVERIFY(board.command("replug"));
    QTRY_VERIFY_WITH_TIMEOUT(boardLink(w).isOpen(), kWaitMs);
    const QList<int> levels = patternLevels(3);
    QVERIFY(board.command("frame " + levelList(levels)));
    QTRY_VERIFY_WITH_TIMEOUT(showsLevels(w.spectrum().tab_niveau, levels), kWaitMs);
    QVERIFY(board.command("resume"));

    // One message for the whole outage, the log kept what came before and goes on.
    QTRY_VERIFY_WITH_TIMEOUT(fileContent(logPath).size() > logBefore.size() + 1000, kWaitMs);
    QCOMPARE(m_problems->count(), 1);
    QVERIFY(visibleMessages().isEmpty());
    QVERIFY(control<QCheckBox>(w, "Check2")->isChecked());
    const QByteArray logAfter = fileContent(logPath);
    QVERIFY(logAfter.startsWith(logBefore));
    QVERIFY(logAfter.mid(logBefore.size()).contains(frameText(levels)));
    checkStillAnswers();
}

void TestFaults::repeatedOutagesLeaveOneBox()
{
    SimulatedBoard board(m_folder->path());
    QVERIFY(board.waitReady());
    openWindowOn(board.line());
    MainWindow& w = *m_window;
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QVERIFY(boardLink(w).isOpen());

    // A loose cable: the user has not yet closed the first box when the next loss comes.
    constexpr int kOutages = 3;
    for (int outage = 1; outage <= kOutages; ++outage) {
        QVERIFY(board.command("unplug"));
        QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), outage, kWaitMs);
        QVERIFY(board.command("replug"));
        QTRY_VERIFY_WITH_TIMEOUT(boardLink(w).isOpen(), kWaitMs);
    }
    QCOMPARE(visibleMessages().size(), 1);
    QCOMPARE(visibleMessages().first()->text(), m_problems->last().at(0).toString());
    QCOMPARE(visibleMessages().first()->textFormat(), Qt::PlainText);
    checkStillAnswers();
}

void TestFaults::frameWaitingWhenTheDeviceVanishesIsStillShown()
{
    // A whole frame has arrived but its tick is still due when the device goes: the tick
    // must still show and log it.
    const QString line = m_folder->filePath("board-line");
    auto board = std::make_unique<PtyBoard>(line);
    QVERIFY(board->isValid());
    openWindowOn(line);
    MainWindow& w = *m_window;

    QTest::mouseClick(control<QCheckBox>(w, "Check2"), Qt::LeftButton);
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QTRY_VERIFY(!tickDue(w)); // the tick of the press has passed

    const QList<int> levels = patternLevels(11);
    QVERIFY(board->send(frameText(levels)));
    QTRY_VERIFY_WITH_TIMEOUT(tickDue(w), kWaitMs); // the frame is in the port
    board.reset();

    QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!tickDue(w), kWaitMs);
    QVERIFY(showsLevels(w.spectrum().tab_niveau, levels));
    QVERIFY(fileContent(m_folder->filePath("log.txt")).contains(frameText(levels)));
    closeVisibleMessages();

    board = std::make_unique<PtyBoard>(line);
    QTRY_VERIFY_WITH_TIMEOUT(boardLink(w).isOpen(), kWaitMs);
    const QList<int> next = patternLevels(12);
    QVERIFY(board->send(frameText(next)));
    QTRY_VERIFY_WITH_TIMEOUT(showsLevels(w.spectrum().tab_niveau, next), kWaitMs);
    QCOMPARE(m_problems->count(), 1);
}

void TestFaults::portHeldByAnotherProgram_data()
{
    QTest::addColumn<QString>("holder");
    QTest::newRow("Qt program with a lock file") << QString(kHoldPortOption);
    QTest::newRow("exclusive open") << QString(kHoldExclusiveOption);
}

void TestFaults::portHeldByAnotherProgram()
{
    QFETCH(QString, holder);
    if (holder == QLatin1String(kHoldExclusiveOption) && geteuid() == 0)
        QSKIP("root opens a line held in exclusive mode all the same");

    const QString line = m_folder->filePath("board-line");
    PtyBoard board(line);
    QVERIFY(board.isValid());
    openWindowOn(line);
    MainWindow& w = *m_window;

    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {holder, board.devicePath()});
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(other.canReadLine() || other.state() != QProcess::Running, kWaitMs);
    QCOMPARE(other.readLine(), QByteArray("held\n"));

    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QCOMPARE(m_problems->count(), 1);
    QVERIFY(!boardLink(w).isOpen());
    QTRY_COMPARE(visibleMessages().size(), 1);
    const QString message = visibleMessages().first()->text();
    QVERIFY2(message.contains("COM1") && message.contains("utilisé par un autre programme"),
             qPrintable(message));
    closeVisibleMessages();
    // The tick that follows the press tries again without a second message.
    QTRY_VERIFY(!tickDue(w));
    QCOMPARE(m_problems->count(), 1);

    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(kWaitMs));
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    QVERIFY(boardLink(w).isOpen());
    const QList<int> levels = patternLevels(5);
    QVERIFY(board.send(frameText(levels)));
    QTRY_VERIFY_WITH_TIMEOUT(showsLevels(w.spectrum().tab_niveau, levels), kWaitMs);
    QCOMPARE(m_problems->count(), 1);
    checkStillAnswers();
}

void TestFaults::floodOfGarbageThenFramesCatchesUpAtOnce()
{
    const QString line = m_folder->filePath("board-line");
    PtyBoard board(line);
    QVERIFY(board.isValid());
    openWindowOn(line);
    MainWindow& w = *m_window;
    pressButton(control<GraphicButton>(w, "Command10"), Qt::LeftButton);
    pressButton(control<GraphicButton>(w, "Command2"),
                Qt::LeftButton); // the diagram draws every frame too

    // The board's side runs on its own thread: the program reads on this one.
    const QList<int> levels = patternLevels(7);
    std::atomic<bool> floodOver{false};
    std::atomic<bool> stop{false};
    std::thread boardSide([&] {
        using Clock = std::chrono::steady_clock;
        std::mt19937 random(2401);
        const auto slicePeriod = std::chrono::microseconds(1000000 / kFloodSlicesPerSecond);
        auto due = Clock::now();
        for (int slice = 0; slice < kFloodSeconds * kFloodSlicesPerSecond && !stop; ++slice) {
            board.send(garbage(random, kFloodBytesPerSecond / kFloodSlicesPerSecond));
            std::this_thread::sleep_until(due += slicePeriod); // the board's pace
        }
        floodOver = true;
        while (!stop) {
            board.send(frameText(levels));
            std::this_thread::sleep_for(kFramePeriod); // the board's pace
        }
    });
    struct Join {
        std::thread& thread;
        std::atomic<bool>& stop;
        ~Join()
        {
            stop = true;
            thread.join();
        }
    } join{boardSide, stop};

    QElapsedTimer flood;
    flood.start();
    QTRY_VERIFY_WITH_TIMEOUT(floodOver, 6 * kFloodSeconds * 1000);
    QElapsedTimer catchUp;
    catchUp.start();
    QTRY_VERIFY_WITH_TIMEOUT(showsLevels(w.spectrum().tab_niveau, levels), 5000);
    qInfo("flood of %d MiB sent in %lld ms; frames shown %lld ms after it", kFloodSeconds,
          flood.elapsed() - catchUp.elapsed(), catchUp.elapsed());

    QVERIFY(boardLink(w).isOpen());
    QCOMPARE(m_problems->count(), 0);
    checkStillAnswers();
}

int main(int argc, char* argv[])
{
    if (argc == 3 &&
        (qstrcmp(argv[1], kHoldPortOption) == 0 || qstrcmp(argv[1], kHoldExclusiveOption) == 0)) {
        QCoreApplication app(argc, argv);
        return holdPort(QString::fromLatin1(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    TestFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_faults.moc"
