/*
 * Checks what a serial link does when its device opens, carries bytes, cannot be opened or
 * disappears. Each test starts with a new board and a new link whose COM3 is mapped onto the
 * board's path. The failure tests then map the port to something else, take the device first or
 * destroy the board. Spies count the problem signals, since how often the user is told matters as
 * much as the French text. Waiting is done with the QTRY macros, which keep the event loop running
 * so that signals and retries can happen.
 */
#include "PtyBoard.h"
#include "SerialLink.h"

#include "AllBytes.h"
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

namespace {

inline constexpr int kWaitMs = 5000;
inline constexpr int kPort = 3;

// Everything waiting for a tick, as a tick that holds nothing back would read it.
QByteArray takeAllWaiting(SerialLink& link)
{
    // Draining must come first: the size given to take is that of the queue, so bytes still in the
    // port would be left out.
    link.drainPort();
    return link.take(link.waiting().bytes().size());
}

// The link tries to open its device again every second.
bool retrying(const SerialLink& link)
{
    // The timer is reached through its object name as a child of the link; findChild returns null
    // for any other name.
    return link.findChild<QTimer*>(QStringLiteral("reconnect"))->isActive();
}

} // namespace

// The port wrapper against a real pseudo-terminal playing the board.
class SerialLinkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensTheMappedDeviceAndCarriesEveryByteValue();
    void writeOnClosedPortFailsQuietly();
    void openFailureIsReportedOnlyWhenAsked();
    void missingDeviceMessageTellsHowToMapOne();
    void refusedPermissionMessageNamesDialout();
    void deviceHeldElsewhereIsReportedAsBusy();
    void aFileIsNoSerialPort();
    void vanishedDeviceIsReportedOnceAndReopenedWhenItReturns();
    void vanishedDeviceIsNotReopenedUnlessWanted();
    void noLongerWantingTheLinkStopsRetries();

private:
    QString boardPath() const { return m_dir.filePath(QStringLiteral("ttyBOARD")); }

    QTemporaryDir m_dir;
    std::unique_ptr<PtyBoard> m_board;
    // Holds the device at boardPath() open from the link's side. Tests reset m_board alone, with
    // this link still alive, to play an unplugged device.
    std::unique_ptr<SerialLink> m_link;
};

void SerialLinkTest::init()
{
    QVERIFY(m_dir.isValid());
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    m_link = std::make_unique<SerialLink>();
    // The override ties the number 3 to the pseudo-terminal's path, and the next call selects that
    // number. Tests that need another device replace the mapping only and keep COM3.
    m_link->setDeviceOverrides({{kPort, boardPath()}});
    m_link->setPortNumber(kPort);
}

void SerialLinkTest::cleanup()
{
    // The link goes before the board, so that it closes a device that is still there instead of
    // seeing it vanish.
    m_link.reset();
    m_board.reset();
}

void SerialLinkTest::opensTheMappedDeviceAndCarriesEveryByteValue()
{
    QCOMPARE(m_link->portName(), QStringLiteral("COM3"));
    QCOMPARE(m_link->devicePath(), boardPath());
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    QVERIFY(m_link->open());
    QVERIFY(m_link->isOpen());

    QSignalSpy received(m_link.get(), &SerialLink::received);
    QVERIFY(m_board->send(allByteValues()));
    QByteArray got;
    // The bytes may come in several pieces, and the macro evaluates its expression again and
    // again, so each round adds to what earlier rounds took. One more evaluation after success
    // does no harm: it takes nothing and the size stays 256.
    QTRY_VERIFY_WITH_TIMEOUT((got += takeAllWaiting(*m_link)).size() >= 256, kWaitMs);
    QCOMPARE(got, allByteValues());
    // One signal can stand for many bytes, so the count has no fixed value; it only has to be at
    // least one.
    QVERIFY(received.count() >= 1);

    QVERIFY(m_link->write(allByteValues()));
    QCOMPARE(m_board->receive(256, kWaitMs), allByteValues());
    QCOMPARE(problems.count(), 0);
}

void SerialLinkTest::writeOnClosedPortFailsQuietly()
{
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    QVERIFY(!m_link->write("ABC"));
    // Reading is as quiet as writing here: draining a closed port yields an empty array and no
    // problem signal.
    QVERIFY(takeAllWaiting(*m_link).isEmpty());
    QCOMPARE(problems.count(), 0);
}

void SerialLinkTest::openFailureIsReportedOnlyWhenAsked()
{
    // Nothing is ever created at this path, so each of the three attempts fails in the same way
    // and only the Report argument makes the difference.
    m_link->setDeviceOverrides({{kPort, m_dir.filePath(QStringLiteral("missing"))}});
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    QVERIFY(!m_link->open(SerialLink::Report::Silent));
    QCOMPARE(problems.count(), 0);
    QVERIFY(!m_link->open(SerialLink::Report::User));
    QCOMPARE(problems.count(), 1);
    QVERIFY(!m_link->open(SerialLink::Report::User));
    QCOMPARE(problems.count(), 2); // once per attempt the user asked for
}

void SerialLinkTest::missingDeviceMessageTellsHowToMapOne()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing"));
    m_link->setDeviceOverrides({{kPort, missing}});
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    // Without an argument open reports its failure, as the count of 1 below shows.
    QVERIFY(!m_link->open());
    QCOMPARE(problems.count(), 1);
    const QString message = problems.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("COM3")), qPrintable(message));
    QVERIFY2(message.contains(missing), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("n'existe pas")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("param.ini")), qPrintable(message));
    // The section and its key must stand on consecutive lines, as they would in the ini file.
    QVERIFY2(message.contains(QStringLiteral("[ports]\nCOM3=")), qPrintable(message));
}

void SerialLinkTest::refusedPermissionMessageNamesDialout()
{
    if (geteuid() == 0)
        QSKIP("root opens any device file; permission refusal cannot be shown");
    const QString locked = m_dir.filePath(QStringLiteral("locked"));
    QFile file(locked);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty permission set refuses even the owner, who is the one running the test. The file is
    // no terminal either, but the refusal is what the message must tell.
    QVERIFY(file.setPermissions({}));
    m_link->setDeviceOverrides({{kPort, locked}});
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    QVERIFY(!m_link->open());
    QCOMPARE(problems.count(), 1);
    const QString message = problems.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("accès refusé")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("sudo usermod -aG dialout $USER")),
             qPrintable(message));
}

void SerialLinkTest::deviceHeldElsewhereIsReportedAsBusy()
{
    QVERIFY(m_link->open());
    SerialLink other;
    // No port number is set on this second link, so the mapping is for port 1, the number it
    // starts with; the message must then say COM1 although the device is the one held as COM3.
    other.setDeviceOverrides({{1, boardPath()}});
    QSignalSpy problems(&other, &SerialLink::problem);
    QVERIFY(!other.open());
    QCOMPARE(problems.count(), 1);
    const QString message = problems.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("COM1")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("utilisé par un autre programme")),
             qPrintable(message));
}

void SerialLinkTest::aFileIsNoSerialPort()
{
    const QString file = m_dir.filePath(QStringLiteral("notes.txt"));
    // The temporary QFile creates an empty file and closes it at the end of the statement, so
    // nothing holds it when the link tries it.
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    m_link->setDeviceOverrides({{kPort, file}});
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    QVERIFY(!m_link->open());
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems.at(0).at(0).toString(),
             "Impossible d'ouvrir COM3 (" + file + ") : Ce n'est pas un port série.");
}

void SerialLinkTest::vanishedDeviceIsReportedOnceAndReopenedWhenItReturns()
{
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    // Wanting the connection is what makes the link retry after a loss; the next test leaves this
    // call out and gets no retries.
    m_link->setWantConnected(true);
    QVERIFY(m_link->open());

    // Destroying the board takes the other end of the terminal away while the link has it open.
    m_board.reset();
    QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, kWaitMs);
    QVERIFY(!m_link->isOpen());
    QVERIFY(retrying(*m_link));
    const QString message = problems.at(0).at(0).toString();
    QVERIFY2(message.contains(QStringLiteral("COM3")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("reprendra")), qPrintable(message));

    // The new board must appear at the same path, because the link's retries go to the mapped
    // device. The wait of 5 s leaves room for several retries, one second apart.
    m_board = std::make_unique<PtyBoard>(boardPath());
    QVERIFY(m_board->isValid());
    QTRY_VERIFY_WITH_TIMEOUT(m_link->isOpen(), kWaitMs);
    QVERIFY(!retrying(*m_link));
    QVERIFY(m_board->send("back"));
    QByteArray got;
    // The sum is compared as it grows, so "ba" followed by "ck" passes as well as "back" in one
    // piece.
    QTRY_COMPARE_WITH_TIMEOUT(got += takeAllWaiting(*m_link), QByteArray("back"), kWaitMs);
    QCOMPARE(problems.count(), 1); // the silent retries added nothing
}

void SerialLinkTest::vanishedDeviceIsNotReopenedUnlessWanted()
{
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    QVERIFY(m_link->open());
    m_board.reset();
    QTRY_COMPARE_WITH_TIMEOUT(problems.count(), 1, kWaitMs);
    QVERIFY(!m_link->isOpen());
    QVERIFY(!retrying(*m_link));
    const QString message = problems.at(0).at(0).toString();
    // With no retry to promise, the message points the user to « Connexion » where the previous
    // test expects "reprendra".
    QVERIFY2(message.contains(QStringLiteral("« Connexion »")), qPrintable(message));
}

void SerialLinkTest::noLongerWantingTheLinkStopsRetries()
{
    QSignalSpy problems(m_link.get(), &SerialLink::problem);
    m_link->setWantConnected(true);
    QVERIFY(m_link->open());
    m_board.reset();
    QTRY_VERIFY_WITH_TIMEOUT(retrying(*m_link), kWaitMs);
    m_link->setWantConnected(false);
    // Checked without waiting: the timer must have stopped by the time setWantConnected returns.
    QVERIFY(!retrying(*m_link));
    QCOMPARE(problems.count(), 1);
}

QTEST_GUILESS_MAIN(SerialLinkTest)
#include "tst_serial_link.moc"
