// CPU use of the program while a configuration exchange waits 10 s for a token that never
// comes, with the board simulator sending a scan frame every 200 ms through the link's real
// port and receive tick. Prints the figure as a share of one core; asserts nothing.

#include "BoardLink.h"
#include "Measures.h"
#include "ReceiveBuffer.h"
#include "TokenWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace std::chrono_literals;

namespace {

inline constexpr auto kWait = 10s;
inline constexpr double kFramesPerSecond = 5; // one frame every 200 ms
inline constexpr int kBoardStartMs = 10000;
inline constexpr double kTargetPercent = 2.0;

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
    if (!board.waitForStarted() || !waitForFile(line, kBoardStartMs)) {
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
