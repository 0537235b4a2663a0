/*
 * Presses the buttons and picks the entries of a BoardLink facing a PtyBoard, then reads the
 * outcome from signal spies, the link's timers, its receive buffer and the log file. A fresh board
 * and link are built before each test, and before each row of a test with data, with entry 0
 * (COM1) leading to the board. The temporary folder is shared by the whole run, so what one test
 * leaves there can be seen by the next. Bytes and ticks arrive through the event loop, which is
 * why results are awaited with a timeout; tests that watch for incoming bytes by the tick timer
 * first let the tick of the connection pass.
 */
#include "AllBytes.h"
#include "BoardLink.h"
#include "FileSizeLimit.h"
#include "PtyBoard.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

namespace {

// The longest wait before a test fails; a wait ends as soon as its condition holds.
inline constexpr int kWaitMs = 5000;
inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;

} // namespace

// What the port list, "Connexion" and the log box ask of the board link, driving a real
// pseudo-terminal board: which port opens, the ticks, the receive buffer, the log, the health.
class BoardLinkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choosingAnEntryPicksThePort_data();
    void choosingAnEntryPicksThePort();
    void leftPressConnectsAndTicksOnceWithNothingReceived();
    void repeatedChoiceKeepsTheOpenPortAndItsBytes_data();
    void repeatedChoiceKeepsTheOpenPortAndItsBytes();
    void rightPressDisconnectsAndNoTickFollows();
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void closingForQuitKeepsTheTimer();
    void receivedBytesReachBufferAndLogExactly();
    void portChangeWhileOpenMovesTheLink();
    void portChangeToAMissingDeviceIsReported();
    void portChangeWhileClosedOpensNothing();
    void failedConnectIsReportedOnceAndTicksStaySilent();
    void vanishedBoardResumesWithoutAClick();
    void untickingWithoutOpenLogDoesNothing();
    void logInFolderWithoutWriteAccessStops();
    void logOnFullDiskStopsAndReceivingGoesOn();
    void healthCountsEveryFrameLine();

private:
    QString pathIn(const QString& name) const { return m_dir.filePath(name); }
    QString boardPath() const { return pathIn(QStringLiteral("ttyBOARD")); }
    QString logPath() const { return m_folder.filePath(QStringLiteral("log.txt")); }
    void makeLink(const QString& programFolder);
    // Finds a child timer of the link by its object name. An unknown name gives null, which the
    // callers dereference, so a timer renamed in the link must be renamed here too.
    QTimer* timer(const char* name) const { return m_link->findChild<QTimer*>(name); }
    // True between the start of the timer and its tick: after a connection, and again once bytes
    // have come and wait to be read.
    bool tickDue() const { return timer("Timer2")->isActive(); }
    void awaitTick();

    // Lives as long as the test object, not one test, so files in it outlast cleanup().
    QTemporaryDir m_dir;
    QDir m_folder;
    std::unique_ptr<PtyBoard> m_board;
    std::unique_ptr<BoardLink> m_link;
    std::unique_ptr<QSignalSpy> m_problems;    // the port's
    std::unique_ptr<QSignalSpy> m_logProblems; // the raw log's
    std::unique_ptr<QSignalSpy> m_logStops;
    std::unique_ptr<QSignalSpy> m_asked; // what "Connexion" shows
    int m_ticks = 0;
};

void BoardLinkTest::init()
{
    QVERIFY(m_dir.isValid());
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    makeLink(pathIn(QStringLiteral("program")));
}

void BoardLinkTest::makeLink(const QString& programFolder)
{
    // The previous link is destroyed before its folder and log are touched; a test may call this
    // again after init() to get a link in another folder.
    m_link.reset();
    m_folder = QDir(programFolder);
    QVERIFY(QDir().mkpath(programFolder));
    // A log left by an earlier test would otherwise mix with the one under test.
    QFile::remove(logPath());
    m_link = std::make_unique<BoardLink>(programFolder);
    m_problems = std::make_unique<QSignalSpy>(m_link.get(), &BoardLink::problem);
    m_logProblems = std::make_unique<QSignalSpy>(m_link.get(), &BoardLink::logProblem);
    m_logStops = std::make_unique<QSignalSpy>(m_link.get(), &BoardLink::logStopped);
    m_asked = std::make_unique<QSignalSpy>(m_link.get(), &BoardLink::connectionAsked);
    m_ticks = 0;
    // The counter starts from 0 with each link, and the connection ends when that link is
    // destroyed.
    connect(m_link.get(), &BoardLink::tickStarted, this, [this] { ++m_ticks; });
    // Devices are keyed by COM number, entries by index from 0: entry 0 is COM1, key 1.
    m_link->setDeviceOverrides({{1, boardPath()}});
    m_link->Combo1_Click(0);
}

void BoardLinkTest::cleanup()
{
    // The spies go before the link they watch, and the board goes last, so that the link is not
    // left facing a vanished board while it is taken down.
    m_problems.reset();
    m_logProblems.reset();
    m_logStops.reset();
    m_asked.reset();
    m_link.reset();
    m_board.reset();
}

void BoardLinkTest::awaitTick()
{
    // The count is taken at the call, so a tick that has already passed does not satisfy the wait.
    // On a timeout only this helper returns: the test is marked as failed but its remaining lines
    // still run.
    const int before = m_ticks;
    QTRY_VERIFY_WITH_TIMEOUT(m_ticks > before, kWaitMs);
}

void BoardLinkTest::choosingAnEntryPicksThePort_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < 7; ++index)
        QTest::addRow("COM%d", index + 1) << index;
}

void BoardLinkTest::choosingAnEntryPicksThePort()
{
    // Only the chosen entry's port leads to the board; the others name devices that are not
    // there, and the message names the port that was tried.
    QFETCH(int, index);
    QMap<int, QString> devices;
    for (int number = 1; number <= 7; ++number)
        devices.insert(number, pathIn(QStringLiteral("missing%1").arg(number)));
    // Replaces the missing device at this number. For index 2, COM3 leads to the board and the six
    // others lead nowhere.
    devices.insert(index + 1, boardPath());
    m_link->setDeviceOverrides(devices);
    m_link->Combo1_Click(index);
    m_link->Command10_MouseDown(kLeft);
    QVERIFY(m_link->isOpen());
    // Disconnects before the next choice, because choosing an entry while the port is open moves
    // the link at once and would report a problem of its own.
    m_link->Command10_MouseDown(kRight);

    // The next entry, wrapping round: after index 6 comes 0, so COM1 is the port that must be
    // named in the message.
    m_link->Combo1_Click((index + 1) % 7);
    m_link->Command10_MouseDown(kLeft);
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_problems->count(), 1);
    QVERIFY(m_problems->at(0).at(0).toString().contains(
        QStringLiteral("COM%1").arg((index + 1) % 7 + 1)));
}

void BoardLinkTest::leftPressConnectsAndTicksOnceWithNothingReceived()
{
    // Planted bytes that must be gone after the tick: a tick with nothing received empties the
    // buffer instead of keeping the last text.
    m_link->receiveBuffer().set("old");
    m_link->Command10_MouseDown(kLeft);
    QVERIFY(m_link->isOpen());
    QCOMPARE(m_asked->count(), 1);
    QCOMPARE(m_asked->at(0).at(0).toBool(), true);
    QVERIFY(tickDue());
    awaitTick();
    QCOMPARE(m_ticks, 1);
    // The timer does not rearm itself; with no bytes coming, one press gives one tick.
    QVERIFY(!tickDue());
    QVERIFY(m_link->receiveBuffer().text().isEmpty());
    QCOMPARE(m_problems->count(), 0);
}

void BoardLinkTest::repeatedChoiceKeepsTheOpenPortAndItsBytes_data()
{
    QTest::addColumn<bool>("pressAgain"); // else the entry already selected is chosen again
    QTest::newRow("second left press") << true;
    QTest::newRow("same port chosen again") << false;
}

void BoardLinkTest::repeatedChoiceKeepsTheOpenPortAndItsBytes()
{
    QFETCH(bool, pressAgain);
    m_link->Command10_MouseDown(kLeft);
    // The tick of the connection has to pass first, or the timer would already be running and the
    // wait below would prove nothing about the bytes.
    awaitTick();
    QVERIFY(m_board->send("waiting"));
    QTRY_VERIFY_WITH_TIMEOUT(tickDue(), kWaitMs); // the bytes have come
    // Reopening would drop the bytes not yet read.
    if (pressAgain)
        m_link->Command10_MouseDown(kLeft);
    else
        m_link->Combo1_Click(0);
    QVERIFY(m_link->isOpen());
    awaitTick();
    QCOMPARE(m_link->receiveBuffer().text(), QByteArray("waiting"));
    QCOMPARE(m_problems->count(), 0);
}

void BoardLinkTest::rightPressDisconnectsAndNoTickFollows()
{
    m_link->Command10_MouseDown(kLeft);
    m_link->Command10_MouseDown(kRight);
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_asked->count(), 2);
    QCOMPARE(m_asked->at(1).at(0).toBool(), false);
    QVERIFY(!tickDue());
    // A disconnection asked for must not be undone by the timer that reopens a lost port.
    QVERIFY(!timer("reconnect")->isActive());
    m_link->Command10_MouseDown(kRight); // on a closed port only the state and the timer change
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_problems->count(), 0);
}

void BoardLinkTest::otherButtonsDoNothing_data()
{
    QTest::addColumn<int>("button");
    // Button values other than exactly 1 or 2. 3 contains both bits, so a test on single bits
    // would wrongly take it as a press.
    QTest::newRow("middle") << 4;
    QTest::newRow("left and right together") << 3;
    QTest::newRow("none") << 0;
}

void BoardLinkTest::otherButtonsDoNothing()
{
    QFETCH(int, button);
    m_link->Command10_MouseDown(button);
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_asked->count(), 0);
    QVERIFY(!tickDue());
}

void BoardLinkTest::closingForQuitKeepsTheTimer()
{
    m_link->Command10_MouseDown(kLeft);
    m_link->closeIfOpen();
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_asked->count(), 1); // "Connexion" keeps showing the last press
    // Only the port is closed: unlike a right press, this neither announces a state nor stops the
    // tick already due.
    QVERIFY(tickDue());
    QVERIFY(!m_link->writeToPort("lost"));
}

void BoardLinkTest::receivedBytesReachBufferAndLogExactly()
{
    m_link->Command10_MouseDown(kLeft);
    awaitTick();
    m_link->Check2_Click(true);

    // Every byte value, followed by a line end, shows whether anything on the way translates,
    // drops or stops at a special byte.
    const QByteArray bytes = allByteValues() + "\r\n";
    QVERIFY(m_board->send(bytes));
    QTRY_COMPARE_WITH_TIMEOUT(m_link->receiveBuffer().text(), bytes, kWaitMs);
    m_link->Check2_Click(false);

    QFile log(logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray content = log.readAll();
    // A record is a stamp, two line ends, the bytes as received, then three line ends.
    const QByteArray afterStamp = "\r\n\r\n" + bytes + "\r\n\r\n\r\n";
    QVERIFY(content.endsWith(afterStamp));
    // What precedes is the stamp, whose text depends on the clock, so only its form is checked.
    // Having no line break also proves that no other record comes before it.
    const QByteArray stamp = content.left(content.size() - afterStamp.size());
    QVERIFY(!stamp.isEmpty());
    QVERIFY(!stamp.contains('\r') && !stamp.contains('\n'));

    // The other direction: the same bytes must reach the board unchanged.
    QVERIFY(m_link->writeToPort(bytes));
    QCOMPARE(m_board->receive(bytes.size(), kWaitMs), bytes);
}

void BoardLinkTest::portChangeWhileOpenMovesTheLink()
{
    PtyBoard second(pathIn(QStringLiteral("ttySECOND")));
    QVERIFY(second.isValid());
    m_link->setDeviceOverrides({{1, boardPath()}, {2, second.linkPath()}});
    m_link->Command10_MouseDown(kLeft);
    awaitTick();
    // Entry 1 is COM2. No new press is needed: the open link closes one port and opens the other.
    m_link->Combo1_Click(1);
    QVERIFY(m_link->isOpen());
    QVERIFY(second.send("from COM2"));
    QTRY_COMPARE_WITH_TIMEOUT(m_link->receiveBuffer().text(), QByteArray("from COM2"), kWaitMs);
    QCOMPARE(m_problems->count(), 0);
}

void BoardLinkTest::portChangeToAMissingDeviceIsReported()
{
    m_link->setDeviceOverrides({{1, boardPath()}, {2, pathIn(QStringLiteral("missing"))}});
    m_link->Command10_MouseDown(kLeft);
    // The link was open, so the choice itself tries the new port and reports the failure, without
    // a press.
    m_link->Combo1_Click(1);
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_problems->count(), 1);
    const QString message = m_problems->at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("COM2")), qPrintable(message));
}

void BoardLinkTest::portChangeWhileClosedOpensNothing()
{
    m_link->setDeviceOverrides({{1, boardPath()}, {2, pathIn(QStringLiteral("missing"))}});
    m_link->Combo1_Click(1);
    QVERIFY(!m_link->isOpen());
    QCOMPARE(m_problems->count(), 0);
    m_link->Command10_MouseDown(kLeft); // the next opening uses COM2
    QVERIFY(m_problems->at(0).at(0).toString().contains(QStringLiteral("COM2")));
}

void BoardLinkTest::failedConnectIsReportedOnceAndTicksStaySilent()
{
    m_link->setDeviceOverrides({{1, pathIn(QStringLiteral("missing"))}});
    m_link->Command10_MouseDown(kLeft);
    QCOMPARE(m_problems->count(), 1);
    // The signal tells what was asked for, not what came of it: it says true although the port did
    // not open.
    QCOMPARE(m_asked->at(0).at(0).toBool(), true);
    awaitTick(); // the tick tries again, silently
    QCOMPARE(m_problems->count(), 1);
    m_link->Command10_MouseDown(kLeft);
    QCOMPARE(m_problems->count(), 2); // each press asks again
}

void BoardLinkTest::vanishedBoardResumesWithoutAClick()
{
    m_link->Command10_MouseDown(kLeft);
    awaitTick();
    // Destroying the board while the port is open stands for an unplugged device; the loss must be
    // reported once.
    m_board.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), 1, kWaitMs);
    QVERIFY(!m_link->isOpen());

    // A new board under the same path, as when the device is plugged in again. The count of 1
    // checked further down shows that the attempts made meanwhile stay silent.
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    QTRY_VERIFY_WITH_TIMEOUT(m_link->isOpen(), kWaitMs);
    QVERIFY(m_board->send("nbr:back"));
    QTRY_COMPARE_WITH_TIMEOUT(m_link->receiveBuffer().text(), QByteArray("nbr:back"), kWaitMs);
    QCOMPARE(m_problems->count(), 1);

    // A second loss is reported anew, so the silence lasts only until the link has resumed. The
    // right press then ends the attempts to reconnect.
    m_board.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), 2, kWaitMs);
    QVERIFY(timer("reconnect")->isActive());
    m_link->Command10_MouseDown(kRight);
    QVERIFY(!timer("reconnect")->isActive());
}

void BoardLinkTest::untickingWithoutOpenLogDoesNothing()
{
    m_link->Check2_Click(false);
    QVERIFY(!QFile::exists(logPath()));
    QCOMPARE(m_logProblems->count(), 0);
    QCOMPARE(m_logStops->count(), 0);
}

void BoardLinkTest::logInFolderWithoutWriteAccessStops()
{
    if (geteuid() == 0)
        QSKIP("root writes into any folder; the suite runs this as an unprivileged user too");
    const QString folder = pathIn(QStringLiteral("readonly"));
    makeLink(folder);
    // Taken away only after makeLink(), which has to create the folder and remove an old log in
    // it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    m_link->Check2_Click(true);
    // Given back before the checks, since a failing check leaves the function at once and the
    // folder would stay read-only.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(m_logProblems->count(), 1);
    QCOMPARE(m_logStops->count(), 1); // "Enregistrer dans un fichier" unticks
}

void BoardLinkTest::logOnFullDiskStopsAndReceivingGoesOn()
{
    // The log is started before the limit applies, so the failure comes from writing a record and
    // not from ticking the box.
    m_link->Check2_Click(true);
    m_link->Command10_MouseDown(kLeft);
    {
        // The limit lasts for this block only. What follows runs with room on the disk again, and
        // so shows that a stopped log stays stopped until it is asked for anew.
        const FileSizeLimit full(8); // less than one record
        QVERIFY(m_board->send("nbr:lost"));
        QTRY_COMPARE_WITH_TIMEOUT(m_logProblems->count(), 1, kWaitMs);
    }
    QCOMPARE(m_logStops->count(), 1);
    const QString message = m_logProblems->at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("journal")), qPrintable(message));

    // Receiving goes on without the log, and without further messages.
    QVERIFY(m_board->send("still here"));
    QTRY_COMPARE_WITH_TIMEOUT(m_link->receiveBuffer().text(), QByteArray("still here"), kWaitMs);
    QCOMPARE(m_logProblems->count(), 1);
}

void BoardLinkTest::healthCountsEveryFrameLine()
{
    const QByteArray good = "nbr:1-2;05;07\r\n";
    const QByteArray damaged = "nbr:1-3;05;07\r\n"; // one field short
    QSignalSpy lines(m_link.get(), &BoardLink::frameLineReceived);
    m_link->Command10_MouseDown(kLeft);
    awaitTick();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(m_board->send(good + damaged + good + "PROG\r\n"));
    // Waits on the frames shown, and the damaged one counts among them: damage is counted but does
    // not keep a frame from being shown.
    QTRY_COMPARE_WITH_TIMEOUT(m_link->health().framesShown(), qint64(3), kWaitMs);
    // A reference, so the checks after the flood read the updated counts through it.
    const LinkHealth& health = m_link->health();
    QCOMPARE(health.frameLines(), qint64(3));
    QCOMPARE(health.damagedFrames(), qint64(1));
    // The damaged line is as long as a good one, 15 bytes, and "PROG" with its line end adds 6: 51
    // in all. Those 6 count as bytes but not as a frame line.
    QCOMPARE(health.bytesReceived(), qint64(3 * good.size() + 6));
    QVERIFY(health.lastFrameAt() && *health.lastFrameAt() >= before);
    QCOMPARE(lines.count(), 3);
    QCOMPARE(lines.at(1).at(0).toByteArray(), damaged.chopped(1)); // without its LF

    // A flood is read at once: its frame lines are all counted, few of them shown.
    const QByteArray flood = good.repeated(400);
    QVERIFY(m_board->send(flood));
    // The 3 lines from before plus 400.
    QTRY_COMPARE_WITH_TIMEOUT(health.frameLines(), qint64(403), kWaitMs);
    // Waits until no tick is due, as a later one could still raise the number of frames shown. The
    // limit of 20 includes the first 3.
    QTRY_VERIFY_WITH_TIMEOUT(!tickDue(), kWaitMs);
    QVERIFY(health.framesShown() < 20);
    QCOMPARE(lines.count(), 403);
}

// Runs the tests with an event loop but no display, which is enough for the timers and the port.
QTEST_GUILESS_MAIN(BoardLinkTest)
#include "tst_board_link.moc"
