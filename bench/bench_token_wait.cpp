// CPU use of the program while a configuration exchange waits 10 s for a token that never
// comes, with the board simulator sending a scan frame every 200 ms through the link's real
// port and receive tick. Prints the figure as a share of one core; asserts nothing.

#include "BoardLink.h"
#include "ReceiveBuffer.h"
#include "TokenWait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

inline constexpr auto kWait = 10s;
inline constexpr double kFramesPerSecond = 5; // one frame every 200 ms
inline constexpr int kBoardStartMs = 10000;
inline constexpr double kTargetPercent = 2.0;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool waitForBoardLine(const QString& path)
{
    const QDeadlineTimer deadline(kBoardStartMs);
    while (!QFileInfo::exists(path) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFileInfo::exists(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir folder;
    const QString line = folder.filePath(QStringLiteral("ttyBOARD"));
    QProcess board;
    board.start(QStringLiteral(MORV_BOARD_EXE),
                {QStringLiteral("--link"), line, QStringLiteral("--rate"),
                 QString::number(kFramesPerSecond)});
    if (!board.waitForStarted() || !waitForBoardLine(line)) {
        std::fprintf(stderr, "the board simulator did not come up: %s\n",
                     qPrintable(board.errorString()));
        return 1;
    }

    BoardLink link(folder.path());
    link.setDeviceOverrides({{1, line}});
    int bursts = 0;
    QObject::connect(&link, &BoardLink::tickStarted, [&] { ++bursts; });
    link.Command10_MouseDown(1);
    if (!link.isOpen()) {
        std::fprintf(stderr, "could not open the board's line\n");
        return 1;
    }

    QObject owner;
    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds();
    wall.start();
    const WaitResult result = attente_jeton(link.receiveBuffer(), "PARAM", kWait, owner);
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpuUsed = cpuSeconds() - cpuBefore;

    link.Command10_MouseDown(2);
    board.terminate();
    board.waitForFinished();

    const double percent = 100.0 * cpuUsed / wallSeconds;
    std::printf("token wait: %.2f s, %s, %d receive ticks while it waited\n", wallSeconds,
                result == WaitResult::TimedOut ? "timed out as expected" : "ended early", bursts);
    std::printf("CPU: %.3f s = %.2f %% of one core (target <= %.1f %%)\n", cpuUsed, percent,
                kTargetPercent);
    return 0;
}
