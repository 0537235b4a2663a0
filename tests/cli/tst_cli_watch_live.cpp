#include "../e2e/SimulatedBoard.h"
#include "CliRun.h"
#include "WatchFixtures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

inline constexpr int kWaitMs = 20000;
inline constexpr int kFramePeriodMs = 100;

const QString kOvenRule = QStringLiteral("channel 40-60 level >= 22 for 1s");
// Says when the watch listens: the board starts paused.
const QString kReadyRule = QStringLiteral("no-frames for 1s");

// The control pipe's command for one frame: the floor, and channels 44-56 at 26 in a burst.
QByteArray frameCommand(bool burst)
{
    QByteArrayList levels;
    for (int k = 1; k <= 80; ++k)
        levels << QByteArray::number(burst && k >= 44 && k <= 56 ? 26 : kFloorLevel);
    return "frame " + levels.join(',');
}

// Plays frames through the simulator's control pipe, one every kFramePeriodMs: quiet ones,
// then a burst of an oven, then quiet ones again.
class OvenPlayer {
public:
    OvenPlayer(SimulatedBoard& board, int quietBefore, int burst, int quietAfter)
    {
        for (int i = 0; i < quietBefore + burst + quietAfter; ++i)
            m_frames << frameCommand(i >= quietBefore && i < quietBefore + burst);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &board] {
            if (m_next < m_frames.size())
                board.command(m_frames.at(m_next++));
            else
                m_timer.stop();
        });
    }
    void start() { m_timer.start(kFramePeriodMs); }
    bool done() const { return m_next == m_frames.size(); }

private:
    QByteArrayList m_frames;
    qsizetype m_next = 0;
    QTimer m_timer;
};

// The companion running as a program of its own, its output gathered as it comes.
class CliProcess {
public:
    explicit CliProcess(const QStringList& arguments)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_out += QString::fromUtf8(m_process.readAllStandardOutput()); });
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                         [this] { m_err += QString::fromUtf8(m_process.readAllStandardError()); });
        m_process.start(cliExecutable(), arguments);
    }
    ~CliProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    QProcess& process() { return m_process; }
    const QString& out() const { return m_out; }
    const QString& err() const { return m_err; }
    QStringList outLines() const { return m_out.split('\n', Qt::SkipEmptyParts); }

private:
    QProcess m_process;
    QString m_out;
    QString m_err;
};

// The rule and state of each line, without the time or the facts.
QStringList statesOf(const QStringList& lines)
{
    QStringList states;
    for (const QString& line : lines) {
        const qsizetype open = line.indexOf(QStringLiteral("« "));
        const qsizetype close = line.indexOf(QStringLiteral(" »"));
        states << line.section(' ', 1, 1) + ' ' + line.mid(open + 2, close - open - 2);
    }
    return states;
}

} // namespace

// `watch` on the simulated board: an oven's burst through the control pipe fires the level
// rule once, start and end; the command sees its variables, a failing one does not stop the
// watch; the events file holds whole lines however the watch ends; a board unplugged and
// plugged in again is followed.
class CliWatchLiveTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void ovenBurstFiresOnce_data();
    void ovenBurstFiresOnce();
    void reconnectFollowsTheBoardBack();
    void withoutReconnectALostBoardEndsTheWatch();

private:
    QString path(const char* name) const { return m_dir->filePath(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void CliWatchLiveTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void CliWatchLiveTest::ovenBurstFiresOnce_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("Ctrl-C") << int(SIGINT);
    QTest::newRow("terminated") << int(SIGTERM);
    QTest::newRow("killed") << int(SIGKILL);
}

void CliWatchLiveTest::ovenBurstFiresOnce()
{
    QFETCH(int, signalNumber);
    SimulatedBoard board(m_dir->path(), {"--paused"});
    QVERIFY(board.waitReady());
    // Records what it sees, then fails on each start.
    QVERIFY(writeScript(path("hook.sh"),
                        "printf '%s|%s|%s|%s|%s\\n' \"$MORV_RULE\" \"$MORV_STATE\" "
                        "\"$MORV_CHANNELS\" \"$MORV_LEVEL\" \"$MORV_TIME\" >> \"$1\"\n"
                        "[ \"$MORV_STATE\" = end ]\n"));
    CliProcess cli({"watch", board.line(), "--rule", kReadyRule, "--rule", kOvenRule, "--events",
                    path("events.jsonl"), "--exec",
                    QStringLiteral("\"%1\" \"%2\"").arg(path("hook.sh"), path("seen"))});
    QTRY_VERIFY_WITH_TIMEOUT(cli.out().contains("début « " + kReadyRule), kWaitMs);

    // Half a second quiet, 2 s of the oven, 3.5 s quiet: the alert ends 2 s after the oven.
    OvenPlayer player(board, 5, 20, 35);
    player.start();
    QTRY_VERIFY_WITH_TIMEOUT(cli.out().contains("fin « " + kOvenRule), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromUtf8(fileContent(path("seen"))).count('\n') == 4,
                             kWaitMs);
    ::kill(pid_t(cli.process().processId()), signalNumber);
    QVERIFY(cli.process().waitForFinished(kWaitMs));

    if (signalNumber != SIGKILL) {
        QCOMPARE(cli.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.process().exitCode(), 0);
    }
    QCOMPARE(statesOf(cli.outLines()), (QStringList{"début " + kReadyRule, "fin " + kReadyRule,
                                                    "début " + kOvenRule, "fin " + kOvenRule}));
    QVERIFY2(cli.outLines().at(2).endsWith(" : canaux 44-56, niveau 26"),
             qPrintable(cli.outLines().at(2)));
    const QStringList seen =
        QString::fromUtf8(fileContent(path("seen"))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(seen.size(), 4);
    const QStringList ovenStart = seen.at(2).split('|');
    QCOMPARE(ovenStart.mid(0, 4), (QStringList{kOvenRule, "start", "44-56", "26"}));
    QVERIFY(QDateTime::fromString(ovenStart.at(4), Qt::ISODateWithMs).isValid());
    QCOMPARE(seen.at(3).split('|').mid(0, 4), (QStringList{kOvenRule, "end", "44-56", "26"}));
    QVERIFY2(cli.err().contains(QStringLiteral("(début de « %1 » à ").arg(kOvenRule)) &&
                 cli.err().contains(" : code de sortie 1"),
             qPrintable(cli.err()));
    QString fault;
    const QList<QJsonObject> events = jsonLines(fileContent(path("events.jsonl")), &fault);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(events.size(), 4);
    QCOMPARE(events.at(2).value("state").toString(), "start");
    QCOMPARE(events.at(3).value("rule").toString(), kOvenRule);
}

void CliWatchLiveTest::reconnectFollowsTheBoardBack()
{
    SimulatedBoard board(m_dir->path(), {"--paused"});
    QVERIFY(board.waitReady());
    CliProcess cli({"watch", board.line(), "--reconnect", "--rule", kReadyRule, "--rule",
                    "channel 40-60 level >= 22"});
    QTRY_VERIFY_WITH_TIMEOUT(cli.out().contains("début « " + kReadyRule), kWaitMs);

    QVERIFY(board.command("unplug"));
    QTRY_VERIFY_WITH_TIMEOUT(cli.err().contains(" : attente de son retour\n"), kWaitMs);
    QVERIFY(board.command("replug"));
    QTRY_VERIFY_WITH_TIMEOUT(cli.err().contains(board.line() + " de retour\n"), kWaitMs);
    OvenPlayer player(board, 0, 3, 0);
    player.start();

    QTRY_VERIFY_WITH_TIMEOUT(cli.out().contains("début « channel 40-60 level >= 22 »"), kWaitMs);
    QCOMPARE(cli.process().state(), QProcess::Running);
    QVERIFY2(cli.err().startsWith("morvelandike-cli watch : " + board.line() + " perdu ("),
             qPrintable(cli.err()));
    QCOMPARE(cli.err().count('\n'), 2);
}

void CliWatchLiveTest::withoutReconnectALostBoardEndsTheWatch()
{
    SimulatedBoard board(m_dir->path(), {"--paused"});
    QVERIFY(board.waitReady());
    CliProcess cli({"watch", board.line(), "--rule", kReadyRule});
    QTRY_VERIFY_WITH_TIMEOUT(cli.out().contains("début « " + kReadyRule), kWaitMs);

    QVERIFY(board.command("unplug"));

    QVERIFY(cli.process().waitForFinished(kWaitMs));
    QCOMPARE(cli.process().exitCode(), 1);
    QVERIFY2(cli.err().startsWith("morvelandike-cli watch : " + board.line() + " perdu ("),
             qPrintable(cli.err()));
    QVERIFY(!cli.err().contains("attente"));
}

QTEST_GUILESS_MAIN(CliWatchLiveTest)
#include "tst_cli_watch_live.moc"
