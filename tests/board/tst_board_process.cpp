/*
 * Runs the simulator executable as a child process and plays the program at the other end of its
 * line. BoardRun starts it, opens the symlink it creates, gathers the bytes that arrive and sends
 * commands through the control path. The order is start(), openLine(), then reading and writing;
 * received bytes pile up in one buffer that the tests search. Expected bytes come from literals or
 * from FrameGenerator and Eeprom used directly in the test, so the process must agree with the
 * classes.
 */
#include "Eeprom.h"
#include "FrameGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <functional>

namespace {

// Also the limit for the process to end and for the symlink to appear or vanish later.
inline constexpr int kStartMs = 10000;
inline constexpr int kAnswerMs = 10000;
// Follows the program's "vidage", "ok", "ACK" and "ID" messages. The "param" message goes without
// it, straight from the word into its parameter bytes.
const QByteArray kEndOfMessage("\x01\x01\x01", 3);

// The real simulator in a folder of its own, and the program's end of its line.
class BoardRun {
public:
    // Keeps paths only, not the folder. Tests declare the QTemporaryDir first, so it is destroyed
    // last, after the process that uses it has been stopped.
    explicit BoardRun(const QTemporaryDir& dir)
        : m_link(dir.filePath(QStringLiteral("line"))),
          m_control(dir.filePath(QStringLiteral("control")))
    {
        m_process.setStandardInputFile(QProcess::nullDevice());
    }
    // A failed QVERIFY returns from the test at once, so killing the process here is what keeps a
    // failed test from leaving a simulator running.
    ~BoardRun()
    {
        closeLine();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    BoardRun(const BoardRun&) = delete;
    BoardRun& operator=(const BoardRun&) = delete;

    QString link() const { return m_link; }
    QString control() const { return m_control; }
    QProcess& process() { return m_process; }
    const QByteArray& received() const { return m_received; }

    // Starts the simulator and waits for its symlink.
    bool start(const QStringList& options)
    {
        m_process.start(QStringLiteral(MORV_BOARD_EXE),
                        QStringList{QStringLiteral("--link"), m_link} + options);
        // The wait also ends when the process stops, so a refused command line fails at once and
        // not after ten seconds. The last check then tells the two endings apart: without a
        // symlink the start has failed.
        return m_process.waitForStarted() &&
               QTest::qWaitFor(
                   [this] {
                       return QFileInfo(m_link).isSymLink() ||
                              m_process.state() == QProcess::NotRunning;
                   },
                   kStartMs) &&
               QFileInfo(m_link).isSymLink();
    }

    bool openLine()
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK keeps a read without data from stalling the test.
        m_line = ::open(QFile::encodeName(m_link).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return m_line >= 0;
    }

    void closeLine()
    {
        if (m_line >= 0)
            ::close(m_line);
        // Makes a second call do nothing, as when the destructor runs after a test has closed the
        // line itself.
        m_line = -1;
    }

    // Reads the line until what was received satisfies done, for at most timeoutMs.
    bool readUntil(const std::function<bool(const QByteArray&)>& done, int timeoutMs = kAnswerMs)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition sees everything received since the start of the run and is tried before
        // reading, so text that came in during an earlier wait satisfies it at once.
        while (!done(m_received)) {
            if (clock.elapsed() > timeoutMs)
                return false;
            pollfd readable{m_line, POLLIN, 0};
            // Waits at most 20 ms, so the time limit is looked at regularly even on a silent line.
            // A hang-up also makes poll() return, hence the separate test for readable data.
            if (::poll(&readable, 1, 20) > 0 && (readable.revents & POLLIN)) {
                char chunk[4096];
                const ssize_t count = ::read(m_line, chunk, sizeof chunk);
                if (count > 0)
                    m_received.append(chunk, count);
            }
        }
        return true;
    }

    bool readUntilContains(const QByteArray& text, int timeoutMs = kAnswerMs)
    {
        return readUntil([&text](const QByteArray& got) { return got.contains(text); }, timeoutMs);
    }

    bool lineHungUp() const
    {
        // poll() reports POLLHUP without being asked for it, and the zero timeout makes this a
        // look at the present state. A closed line, -1, is ignored by poll() and counts as not
        // hung up.
        pollfd line{m_line, POLLIN, 0};
        return ::poll(&line, 1, 0) > 0 && (line.revents & POLLHUP);
    }

    bool writeLine(const QByteArray& bytes)
    {
        // A partial write counts as failure; the rest isn't sent again.
        return ::write(m_line, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    bool command(const QByteArray& line)
    {
        // Opens the control path anew for each command. Unbuffered, so the count compared below is
        // what the system took and not what QFile stored; "prog" must give 5 with its newline.
        QFile pipe(m_control);
        return pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
               pipe.write(line + '\n') == line.size() + 1;
    }

    bool finishes()
    {
        // The state is asked first because waitForFinished() returns false for a process that has
        // already ended. The exit code is left to the caller; a crash fails here.
        const bool ended =
            m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kStartMs);
        return ended && m_process.exitStatus() == QProcess::NormalExit;
    }

private:
    QString m_link;
    QString m_control;
    QProcess m_process;
    int m_line = -1;
    QByteArray m_received;
};

// The lines of a received stream, each with its line end cut off.
QList<QByteArray> linesOf(const QByteArray& stream)
{
    // split() gives at least one piece even for an empty stream, so removeLast() always has
    // something to remove. "a\r\nb" becomes "a\r" and "b", and the result is just "a".
    QList<QByteArray> lines = stream.split('\n');
    lines.removeLast(); // unfinished
    for (QByteArray& line : lines)
        line.chop(line.endsWith('\r') ? 1 : 0);
    return lines;
}

// Builds the 11 parameter bytes of a transfer: nine fixed ones, then the channel count and the
// first channel. parameters(10, 5) ends in 0A 05 and leads to frames that begin "nbr:5-10;".
QByteArray parameters(int channelCount, int firstChannel)
{
    QByteArray bytes = QByteArray::fromHex("8044400CFF07070101");
    bytes += char(channelCount);
    bytes += char(firstChannel);
    return bytes;
}

} // namespace

// The real simulator on a real pseudo-terminal, read and written through its symlink.
class TestBoardProcess : public QObject {
    Q_OBJECT

private slots:
    void framesThroughTheSymlinkAreTheSeededOnes()
    {
        QTemporaryDir dir;
        BoardRun board(dir);
        QVERIFY(board.start({"--seed", "42", "--frames", "3", "--rate", "max"}));
        QVERIFY(board.openLine());
        FrameGenerator generator(42, LineEnd::CrLf);
        QByteArray expected;
        for (int frame = 0; frame < 3; ++frame)
            expected += generator.next();
        // Stops at the expected size or beyond, so surplus bytes that came in the same read make
        // the comparison fail.
        QVERIFY(
            board.readUntil([&](const QByteArray& got) { return got.size() >= expected.size(); }));
        QCOMPARE(board.received(), expected);
        QVERIFY(board.finishes());
        QCOMPARE(board.process().exitCode(), 0);
        QVERIFY(!QFileInfo(board.link()).isSymLink());
    }

    void transferIsStoredAndChangesTheFramesAndTheNextRun()
    {
        QTemporaryDir dir;
        const QString eepromPath = dir.filePath(QStringLiteral("board.eeprom"));
        {
            // The inner scope ends the first run before the second starts on the same folder and
            // EEPROM file.
            BoardRun board(dir);
            QVERIFY(board.start(
                {"--control", board.control(), "--eeprom", eepromPath, "--rate", "20"}));
            QVERIFY(board.openLine());
            // The line end before the header shows that an earlier line is complete, so the token
            // can be checked against a whole frame before it.
            QVERIFY(board.readUntilContains("\r\nnbr:1-80;"));
            QVERIFY(board.command("prog"));
            QVERIFY(board.readUntilContains("PROG\r\nnbr:"));
            // The token stands alone between whole frames.
            const QList<QByteArray> lines = linesOf(board.received());
            const qsizetype token = lines.indexOf("PROG");
            QVERIFY(token > 0);
            QVERIFY(lines[token - 1].startsWith("nbr:1-80;"));
            // Eight characters of "nbr:1-80" and 80 fields of three make 248, which proves the
            // frame wasn't cut short by the token.
            QCOMPARE(lines[token - 1].size(), 8 + 80 * 3);

            QVERIFY(board.writeLine("param" + parameters(10, 5)));
            QVERIFY(board.readUntilContains("PARAM OK\r\nnbr:5-10;"));
            // Adding 10 skips "PARAM OK" and its line end, so the search finds the end of the
            // first new frame and not that of the answer.
            QVERIFY(board.readUntil([](const QByteArray& got) {
                return got.indexOf("\r\n", got.indexOf("PARAM OK\r\nnbr:5-10;") + 10) > 0;
            }));
            const QList<QByteArray> after =
                linesOf(board.received().mid(board.received().indexOf("PARAM OK")));
            QCOMPARE(after[1].size(), 8 + 10 * 3); // "nbr:5-10" and ten fields

            QFile eeprom(eepromPath);
            // Read while the simulator is still running: the parameters must be in the file by the
            // time the new frames appear, not only after quitting.
            QVERIFY(eeprom.open(QIODevice::ReadOnly));
            QCOMPARE(eeprom.readAll().mid(Eeprom::kFirstParameterAddress, Eeprom::kParameterCount),
                     parameters(10, 5));
            QVERIFY(board.command("quit"));
            QVERIFY(board.finishes());
        }
        // Switched on again, the board scans what its EEPROM says.
        BoardRun again(dir);
        QVERIFY(again.start({"--eeprom", eepromPath}));
        QVERIFY(again.openLine());
        QVERIFY(again.readUntilContains("\r\n"));
        QVERIFY(again.received().startsWith("nbr:5-10;"));
    }

    void readBackAndIdentifierAreAnswered()
    {
        QTemporaryDir dir;
        BoardRun board(dir);
        QVERIFY(board.start(
            {"--control", board.control(), "--rate", "20", "--identifier", "07 CYWM6935"}));
        QVERIFY(board.openLine());
        QVERIFY(board.command("eeprom"));
        QVERIFY(board.readUntilContains("\r\neeprom\r\n"));
        QVERIFY(board.writeLine("vidage" + kEndOfMessage));
        // A frame after the data shows that the dump has ended; stopping at "data:" could leave
        // half of it unread.
        QVERIFY(board.readUntil([](const QByteArray& got) {
            const qsizetype data = got.indexOf("\r\ndata:");
            return data >= 0 && got.indexOf("\r\nnbr:", data) > 0;
        }));
        // Skips the line end in front, so the dump starts with "data:" at index 0.
        const QByteArray dump = board.received().mid(board.received().indexOf("\r\ndata:") + 2);
        const QByteArray design = Eeprom().parameters();
        // The bytes are two upper-case hex digits with one character between them. The offset
        // comes to 5 + 3k: the first pair is at 5, right after "data:", the second at 8.
        for (int k = 0; k < Eeprom::kParameterCount; ++k)
            QCOMPARE(dump.mid(6 + 3 * k - 1, 2), QByteArray(1, design[k]).toHex().toUpper());
        QVERIFY(board.writeLine("ok" + kEndOfMessage));
        QVERIFY(board.writeLine("ACK" + kEndOfMessage));

        QVERIFY(board.command("banner"));
        QVERIFY(board.readUntilContains("\r\nMorvelandike"));
        QVERIFY(board.writeLine("ID" + kEndOfMessage));
        QVERIFY(board.readUntilContains("\r\nID:07 CYWM6935\r\n"));
    }

    void scriptedFramesAndBytesGoOutAsTheyStand()
    {
        QTemporaryDir dir;
        BoardRun board(dir);
        QVERIFY(board.start({"--control", board.control()}));
        QVERIFY(board.openLine());
        // Without the pause a generated frame could fall between the scripted frame and the raw
        // bytes, which are expected back to back.
        QVERIFY(board.command("pause"));
        QVERIFY(board.command("frame 0,7,31"));
        QVERIFY(board.command("raw 41 00 FF 0D 0A"));
        // The length is given because of the NUL inside: 18 bytes of frame and 5 raw ones.
        QVERIFY(board.readUntilContains(QByteArray("nbr:1-3;00;07;31\r\nA\x00\xff\r\n", 23)));
    }

    void replayPlaysTheRecordedTexts_data()
    {
        QTest::addColumn<QString>("pace");
        QTest::newRow("line") << QStringLiteral("line");
        QTest::newRow("stamps") << QStringLiteral("stamps");
    }

    void replayPlaysTheRecordedTexts()
    {
        QFETCH(QString, pace);
        QTemporaryDir dir;
        // Includes an empty text, which adds nothing to the line, and one with a blank line
        // inside, which must not be taken for the end of its record.
        const QList<QByteArray> texts{"nbr:1-2;05;06\r\n", QByteArray(), "PROG\r\n\r\nx",
                                      "nbr:1-1;07\r\n"};
        QFile log(dir.filePath(QStringLiteral("log.txt")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        QByteArray expected;
        for (const QByteArray& text : texts) {
            // The stamp and the line ends around the text belong to the log; just the text may
            // reach the line.
            log.write("17/12/202614:05:09\r\n\r\n" + text + "\r\n\r\n\r\n");
            expected += text;
        }
        log.close();
        BoardRun board(dir);
        QVERIFY(board.start({"--replay", log.fileName(), "--replay-pace", pace}));
        QVERIFY(board.openLine());
        QVERIFY(
            board.readUntil([&](const QByteArray& got) { return got.size() >= expected.size(); }));
        QCOMPARE(board.received(), expected);
        QVERIFY(board.finishes());
        QCOMPARE(board.process().exitCode(), 0);
    }

    void deviceVanishesAndComesBack()
    {
        QTemporaryDir dir;
        BoardRun board(dir);
        QVERIFY(board.start({"--control", board.control()}));
        QVERIFY(board.openLine());
        QVERIFY(board.command("unplug"));
        QVERIFY(QTest::qWaitFor([&] { return !QFileInfo(board.link()).isSymLink(); }, kStartMs));
        // The program's open device hangs up, as an unplugged adapter does.
        QVERIFY(QTest::qWaitFor([&] { return board.lineHungUp(); }, kStartMs));
        // The old descriptor stays with the device that went away, so the symlink has to be opened
        // again after the replug.
        board.closeLine();
        QVERIFY(board.command("replug"));
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(board.link()).isSymLink(); }, kStartMs));
        QVERIFY(board.openLine());
        // Nothing was read before the unplugging, so a match can only come from the device that
        // came back.
        QVERIFY(board.readUntilContains("\r\nnbr:1-80;"));
    }

    void terminationCleansUp()
    {
        QTemporaryDir dir;
        BoardRun board(dir);
        QVERIFY(board.start({"--control", board.control()}));
        QVERIFY(QFileInfo::exists(board.control()));
        board.process().terminate();
        QVERIFY(board.finishes());
        // Code 0 with a normal exit means the simulator handled the termination signal itself; the
        // signal's default action would be reported as a crash.
        QCOMPARE(board.process().exitCode(), 0);
        QVERIFY(!QFileInfo(board.link()).isSymLink());
        QVERIFY(!QFileInfo::exists(board.control()));
    }

    void wrongCommandLineIsRefused()
    {
        QTemporaryDir dir;
        BoardRun board(dir);
        QVERIFY(!board.start({"--damage", "typos"}));
        QVERIFY(board.finishes());
        // A wrong command line ends with 2, an unusable file in the test below with 1.
        QCOMPARE(board.process().exitCode(), 2);
        QVERIFY(board.process().readAllStandardError().contains("--damage"));
    }

    void unusableEepromFileIsRefusedByName()
    {
        QTemporaryDir dir;
        const QString eepromPath = dir.filePath(QStringLiteral("short.eeprom"));
        QFile eeprom(eepromPath);
        QVERIFY(eeprom.open(QIODevice::WriteOnly));
        eeprom.write("short");
        // Closing flushes the five bytes to disk before the simulator opens the file.
        eeprom.close();
        BoardRun board(dir);
        QVERIFY(!board.start({"--eeprom", eepromPath}));
        QVERIFY(board.finishes());
        QCOMPARE(board.process().exitCode(), 1);
        QVERIFY(board.process().readAllStandardError().contains(QFile::encodeName(eepromPath)));
    }
};

QTEST_GUILESS_MAIN(TestBoardProcess)
#include "tst_board_process.moc"
