/*
 * Drives LinkControls through real widgets and checks the serial link, receive buffer, log file
 * and health figures behind it. Before a test, init creates a pseudo-terminal board and
 * makeControls builds the widgets, the controls and the spies, with port 1 mapped to the board.
 * The tests then press, choose or click as a user would and wait for a pump tick or an expected
 * state. The controls are given pointers to the widgets, so they are dropped before the widgets
 * are replaced. Destroying the board and creating it again at the same path plays a device that
 * vanishes and returns.
 */
#include "Colours.h"
#include "FileSizeLimit.h"
#include "GraphicButton.h"
#include "LinkControls.h"
#include "PtyBoard.h"

#include "AllBytes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// Upper limit for a wait, in milliseconds. The waits end as soon as their condition holds, so a
// high value costs time only when a test fails.
inline constexpr int kWaitMs = 5000;

} // namespace

// The port list, "Connexion" and the log box driving a real pseudo-terminal board.
class LinkControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choosingAnEntrySetsThePortNumber_data();
    void choosingAnEntrySetsThePortNumber();
    void leftPressConnectsAndTicksOnceWithNothingReceived();
    void secondLeftPressKeepsTheOpenPortAndItsBytes();
    void rightPressDisconnectsAndNoTickFollows();
    void otherButtonsDoNothing_data();
    void otherButtonsDoNothing();
    void closingForQuitKeepsColourAndTimer();
    void receivedBytesReachBufferAndLogExactly();
    void portChangeWhileOpenMovesTheLink();
    void portChangeToAMissingDeviceIsReported();
    void portChangeWhileClosedOpensNothing();
    void failedConnectIsReportedOnceAndTicksStaySilent();
    void vanishedBoardResumesWithoutAClick();
    void untickingWithoutOpenLogDoesNothing();
    void logInFolderWithoutWriteAccessUnticksTheBox();
    void logOnFullDiskUnticksTheBox();
    void healthCountsEveryFrameLine();

private:
    QString pathIn(const QString& name) const { return m_dir.filePath(name); }
    QString boardPath() const { return pathIn(QStringLiteral("ttyBOARD")); }
    // Follows m_folder, so it points into the folder last given to makeControls.
    QString logPath() const { return m_folder.filePath(QStringLiteral("log.txt")); }
    void makeControls(const QString& programFolder);
    void press(int button);
    void choosePort(int index);
    void awaitTick();

    // One folder serves the whole run, since Qt Test calls the test functions on a single object.
    // Files left by one test are still there for the next, which is why makeControls removes the
    // log.
    QTemporaryDir m_dir;
    QDir m_folder;
    std::unique_ptr<PtyBoard> m_board;
    // The widgets and the buffer are declared ahead of m_controls, so member destruction, which
    // runs in reverse order, removes the controls first.
    std::unique_ptr<QComboBox> m_combo1;
    std::unique_ptr<GraphicButton> m_command10;
    std::unique_ptr<QCheckBox> m_check2;
    ReceiveBuffer m_text2;
    std::unique_ptr<LinkControls> m_controls;
    std::unique_ptr<QSignalSpy> m_problems;    // the port's
    std::unique_ptr<QSignalSpy> m_logProblems; // the raw log's
    // Ticks started since the last makeControls.
    int m_ticks = 0;
};

// Qt Test runs this before each test function and again for each data row, so a row starts with a
// fresh board, closed controls and a tick count of 0.
void LinkControlsTest::init()
{
    QVERIFY(m_dir.isValid());
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    makeControls(pathIn(QStringLiteral("program")));
}

// Also called by a test that needs another log folder; it then replaces what init has built, while
// the board stays.
void LinkControlsTest::makeControls(const QString& programFolder)
{
    // Must go first: the widgets it was given are replaced below.
    m_controls.reset();
    m_folder = QDir(programFolder);
    QVERIFY(QDir().mkpath(programFolder));
    QFile::remove(logPath());
    m_combo1 = std::make_unique<QComboBox>();
    m_command10 = std::make_unique<GraphicButton>(QStringLiteral("Connexion"));
    m_check2 = std::make_unique<QCheckBox>(QStringLiteral("Enregistrer dans un fichier"));
    m_text2.clear();
    m_controls = std::make_unique<LinkControls>(m_combo1.get(), m_command10.get(), m_check2.get(),
                                                m_text2, programFolder);
    m_problems = std::make_unique<QSignalSpy>(m_controls.get(), &LinkControls::problem);
    m_logProblems = std::make_unique<QSignalSpy>(m_controls.get(), &LinkControls::logProblem);
    m_ticks = 0;
    connect(&m_controls->pump(), &ReceivePump::tickStarted, this, [this] { ++m_ticks; });
    // Only port 1 leads to the board. The map is set before the list is filled because adding the
    // first item to an empty combo box already makes that item current.
    m_controls->setDeviceOverrides({{1, boardPath()}});
    for (int n = 1; n <= 7; ++n)
        m_combo1->addItem(QStringLiteral("COM%1").arg(n));
    m_combo1->setCurrentIndex(0);
}

void LinkControlsTest::cleanup()
{
    // The controls go before the board, so that its end is not met as a lost link.
    m_problems.reset();
    m_logProblems.reset();
    m_controls.reset();
    m_board.reset();
}

// Sends real mouse events through the button: 1 is left, 2 is right, and any other number ends up
// as the middle button. Codes such as 0 or 3 therefore cannot be tested this way.
void LinkControlsTest::press(int button)
{
    const Qt::MouseButton which = button == 1   ? Qt::LeftButton
                                  : button == 2 ? Qt::RightButton
                                                : Qt::MiddleButton;
    QTest::mousePress(m_command10.get(), which);
    QTest::mouseRelease(m_command10.get(), which);
}

void LinkControlsTest::choosePort(int index)
{
    // The user's keyboard on the focused list, as a choice in the open list: the neighbour
    // entry first, so that the key moves onto the one wanted.
    const bool fromAbove = index > 0;
    // Index 0 is reached from 1 with Up, index 4 from 3 with Down. With the list at 0, asking for
    // index 1 changes nothing in this step, so an open port is moved once only.
    m_combo1->setCurrentIndex(fromAbove ? index - 1 : index + 1);
    QTest::keyClick(m_combo1.get(), fromAbove ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(m_combo1->currentIndex(), index);
}

// Waits for a tick later than the call; earlier ones do not count. Call it while a tick is still
// due, because with an idle pump it runs into the time limit.
void LinkControlsTest::awaitTick()
{
    const int before = m_ticks;
    QTRY_VERIFY_WITH_TIMEOUT(m_ticks > before, kWaitMs);
}

void LinkControlsTest::choosingAnEntrySetsThePortNumber_data()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < 7; ++index)
        QTest::addRow("COM%d", index + 1) << index;
}

// The port number is the list index plus one: index 0 gives 1 and index 6 gives 7.
void LinkControlsTest::choosingAnEntrySetsThePortNumber()
{
    QFETCH(int, index);
    choosePort(index);
    QCOMPARE(m_controls->link().portNumber(), index + 1);
    QCOMPARE(m_controls->link().portName(), m_combo1->currentText());
}

// The buffer starts with old text, so finding it empty after the tick proves that connecting does
// not leave earlier content behind. With nothing received, the pump must not arm itself again.
void LinkControlsTest::leftPressConnectsAndTicksOnceWithNothingReceived()
{
    m_text2.set("old");
    press(1);
    QVERIFY(m_controls->isOpen());
    QCOMPARE(m_command10->backColor(), colour::kLightGreen);
    QVERIFY(m_controls->pump().isArmed());
    awaitTick();
    QCOMPARE(m_ticks, 1);
    QVERIFY(!m_controls->pump().isArmed());
    QVERIFY(m_text2.text().isEmpty());
    QCOMPARE(m_problems->count(), 0);
}

void LinkControlsTest::secondLeftPressKeepsTheOpenPortAndItsBytes()
{
    press(1);
    awaitTick();
    // The spy marks the moment the bytes reach the link, so the second press falls between their
    // arrival and the tick awaited afterwards.
    QSignalSpy received(&m_controls->link(), &SerialLink::received);
    QVERIFY(m_board->send("waiting"));
    QVERIFY(received.wait(kWaitMs));
    press(1); // reopening would drop the bytes not yet read
    QVERIFY(m_controls->isOpen());
    awaitTick();
    QCOMPARE(m_text2.text(), QByteArray("waiting"));
}

void LinkControlsTest::rightPressDisconnectsAndNoTickFollows()
{
    press(1);
    press(2);
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_command10->backColor(), colour::kButtonFace);
    QVERIFY(!m_controls->pump().isArmed());
    // A wanted disconnect must not be followed by attempts to reopen the port.
    QVERIFY(!m_controls->link().isRetrying());
    press(2); // on a closed port only the colour and the timer change
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_problems->count(), 0);
}

void LinkControlsTest::otherButtonsDoNothing_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("middle") << 4;
    // Codes add up: left 1 and right 2 give 3, which must count as neither.
    QTest::newRow("left and right together") << 3;
    QTest::newRow("none") << 0;
}

void LinkControlsTest::otherButtonsDoNothing()
{
    QFETCH(int, button);
    // Calls the handler directly, since press can send neither 0 nor 3.
    m_controls->Command10_MouseDown(button);
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_command10->backColor(), colour::kButtonFace);
    QVERIFY(!m_controls->pump().isArmed());
}

// closeIfOpen closes the port and nothing more: unlike a right press, it leaves the button green
// and the pump armed. Writing afterwards is refused with false.
void LinkControlsTest::closingForQuitKeepsColourAndTimer()
{
    press(1);
    m_controls->closeIfOpen();
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_command10->backColor(), colour::kLightGreen);
    QVERIFY(m_controls->pump().isArmed());
    QVERIFY(!m_controls->writeToPort("lost"));
}

void LinkControlsTest::receivedBytesReachBufferAndLogExactly()
{
    press(1);
    awaitTick();
    m_check2->click();
    QVERIFY(m_check2->isChecked());
    QVERIFY(m_controls->log().isOpen());

    const QByteArray bytes = allByteValues() + "\r\n";
    QVERIFY(m_board->send(bytes));
    QTRY_COMPARE_WITH_TIMEOUT(m_text2.text(), bytes, kWaitMs);
    m_check2->click();
    QVERIFY(!m_controls->log().isOpen());

    QFile log(logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray content = log.readAll();
    // A record is a stamp, two line ends, the bytes, then three line ends. The bytes bring their
    // own "\r\n" as well, which must be kept.
    const QByteArray afterStamp = "\r\n\r\n" + bytes + "\r\n\r\n\r\n";
    QVERIFY(content.endsWith(afterStamp));
    const QByteArray stamp = content.left(content.size() - afterStamp.size());
    QVERIFY(!stamp.isEmpty());
    // What precedes the record's tail must be a single line. An earlier record would add line
    // breaks here, so this also proves that all the bytes went into one record.
    QVERIFY(!stamp.contains('\r') && !stamp.contains('\n'));

    // The same bytes go the other way, to show that sending does not alter them either.
    QVERIFY(m_controls->writeToPort(bytes));
    QCOMPARE(m_board->receive(bytes.size(), kWaitMs), bytes);
}

void LinkControlsTest::portChangeWhileOpenMovesTheLink()
{
    PtyBoard second(pathIn(QStringLiteral("ttySECOND")));
    QVERIFY(second.isValid());
    // Replaces the map from makeControls, so port 1 has to be listed again.
    m_controls->setDeviceOverrides({{1, boardPath()}, {2, second.linkPath()}});
    press(1);
    awaitTick();
    choosePort(1);
    QVERIFY(m_controls->isOpen());
    QCOMPARE(m_controls->link().devicePath(), second.linkPath());
    QVERIFY(second.send("from COM2"));
    QTRY_COMPARE_WITH_TIMEOUT(m_text2.text(), QByteArray("from COM2"), kWaitMs);
    QCOMPARE(m_problems->count(), 0);
}

// The first port is already closed when the second fails to open, so the link ends up closed, with
// one message naming the new port.
void LinkControlsTest::portChangeToAMissingDeviceIsReported()
{
    m_controls->setDeviceOverrides({{1, boardPath()}, {2, pathIn(QStringLiteral("missing"))}});
    press(1);
    choosePort(1);
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_problems->count(), 1);
    const QString message = m_problems->at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("COM2")), qPrintable(message));
}

void LinkControlsTest::portChangeWhileClosedOpensNothing()
{
    // The missing device is the bait: an attempt to open it would show up as a problem.
    m_controls->setDeviceOverrides({{1, boardPath()}, {2, pathIn(QStringLiteral("missing"))}});
    choosePort(1);
    QCOMPARE(m_controls->link().portNumber(), 2);
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_problems->count(), 0);
}

void LinkControlsTest::failedConnectIsReportedOnceAndTicksStaySilent()
{
    m_controls->setDeviceOverrides({{1, pathIn(QStringLiteral("missing"))}});
    press(1);
    QCOMPARE(m_problems->count(), 1);
    // Green shows that a connection is wanted, not that the port is open. The pump is armed too,
    // or the next wait would time out.
    QCOMPARE(m_command10->backColor(), colour::kLightGreen);
    awaitTick(); // the tick tries again, silently
    QCOMPARE(m_problems->count(), 1);
    press(1);
    QCOMPARE(m_problems->count(), 2); // each press asks again
}

void LinkControlsTest::vanishedBoardResumesWithoutAClick()
{
    press(1);
    awaitTick();
    // Destroying the board takes the device away under the open port. That is reported once, and
    // the button stays green because nobody disconnected.
    m_board.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), 1, kWaitMs);
    QVERIFY(!m_controls->isOpen());
    QCOMPARE(m_command10->backColor(), colour::kLightGreen);

    // Same path as before, so the retries find it without a press. The problem count must still be
    // 1 after that.
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    QTRY_VERIFY_WITH_TIMEOUT(m_controls->isOpen(), kWaitMs);
    QVERIFY(m_board->send("nbr:back"));
    QTRY_COMPARE_WITH_TIMEOUT(m_text2.text(), QByteArray("nbr:back"), kWaitMs);
    QCOMPARE(m_problems->count(), 1);

    // A second loss gives a second message. The right press then comes while the port is closed
    // but still being retried, and must end the retries.
    m_board.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_problems->count(), 2, kWaitMs);
    QVERIFY(m_controls->link().isRetrying());
    press(2);
    QVERIFY(!m_controls->link().isRetrying());
}

void LinkControlsTest::untickingWithoutOpenLogDoesNothing()
{
    // setChecked ticks the box without a click, so no log is opened. The real click that follows
    // unticks it and finds nothing to close.
    m_check2->setChecked(true);
    m_check2->click();
    QVERIFY(!m_check2->isChecked());
    QVERIFY(!m_controls->log().isOpen());
    QVERIFY(!QFile::exists(logPath()));
    QCOMPARE(m_logProblems->count(), 0);
}

void LinkControlsTest::logInFolderWithoutWriteAccessUnticksTheBox()
{
    if (geteuid() == 0)
        QSKIP("root writes into any folder");
    const QString folder = pathIn(QStringLiteral("readonly"));
    // Comes before the permissions are cut, because makeControls has to create the folder.
    makeControls(folder);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    m_check2->click();
    // Given back before the checks: a failing check leaves the function at once, and the temporary
    // folder could then not be deleted.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(m_logProblems->count(), 1);
    QVERIFY(!m_check2->isChecked());
    QVERIFY(!m_controls->log().isOpen());
}

void LinkControlsTest::logOnFullDiskUnticksTheBox()
{
    m_check2->click();
    QVERIFY(m_check2->isChecked());
    press(1);
    {
        // The limit lasts until the end of this block. "nbr:lost" is exactly 8 bytes and would fit
        // alone; the stamp and line ends around it take the record over the limit.
        const FileSizeLimit full(8); // less than one record
        QVERIFY(m_board->send("nbr:lost"));
        QTRY_COMPARE_WITH_TIMEOUT(m_logProblems->count(), 1, kWaitMs);
    }
    QVERIFY(!m_check2->isChecked());
    QVERIFY(!m_controls->log().isOpen());
    const QString message = m_logProblems->at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("journal")), qPrintable(message));

    // Receiving goes on without the log, and without further messages.
    QVERIFY(m_board->send("still here"));
    QTRY_COMPARE_WITH_TIMEOUT(m_text2.text(), QByteArray("still here"), kWaitMs);
    QCOMPARE(m_logProblems->count(), 1);
}

void LinkControlsTest::healthCountsEveryFrameLine()
{
    // The good line announces 2 fields and has 2; the damaged one announces 3 and also has 2.
    const QByteArray good = "nbr:1-2;05;07\r\n";
    const QByteArray damaged = "nbr:1-3;05;07\r\n"; // one field short
    press(1);
    awaitTick();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(m_board->send(good + damaged + good + "PROG\r\n"));
    // Waits on the shown count and checks the others afterwards. The damaged line is shown too,
    // hence 3.
    QTRY_COMPARE_WITH_TIMEOUT(m_controls->health().framesShown(), qint64(3), kWaitMs);
    const LinkHealth& health = m_controls->health();
    QCOMPARE(health.frameLines(), qint64(3));
    QCOMPARE(health.damagedFrames(), qint64(1));
    // Both kinds of frame line are 15 bytes long and "PROG\r\n" is 6, so 3 * 15 + 6 = 51. The last
    // line counts as bytes but not as a frame.
    QCOMPARE(health.bytesReceived(), qint64(3 * good.size() + 6));
    QVERIFY(health.lastFrameAt() && *health.lastFrameAt() >= before);

    // A flood is read at once: its frame lines are all counted, few of them shown.
    const QByteArray flood = good.repeated(400);
    QVERIFY(m_board->send(flood));
    QTRY_COMPARE_WITH_TIMEOUT(health.frameLines(), qint64(403), kWaitMs);
    // An idle pump has no more frames to hand on, so the shown count is final. It includes the 3
    // from before the flood.
    QTRY_VERIFY_WITH_TIMEOUT(!m_controls->pump().isArmed(), kWaitMs);
    QVERIFY(health.framesShown() < 20);
}

QTEST_MAIN(LinkControlsTest)
#include "tst_link_controls.moc"
