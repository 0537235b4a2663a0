// The whole program kept busy: the real window in a folder of its own, the board simulator
// sending scan frames as fast as 38400 bit/s allows, "Connexion" pressed and, with
// --diagram-and-log, the live diagram and the raw log on. Prints the CPU share of one core,
// the resident memory and the open file descriptors at the start and at the end; asserts
// nothing.
//
// bench_soak SECONDS [--diagram-and-log] [--rate FRAMES_PER_SECOND]
//
// At line rate the frames follow each other with no gap and every one is drawn, as at the
// board's usual 5 frames a second.

#include "BoardLink.h"
#include "BoardSettings.h"
#include "CommandBar.h"
#include "Controls.h"
#include "DiagramPanel.h"
#include "GraphicButton.h"
#include "MainWindow.h"
#include "Measures.h"
#include "StartedWindow.h"
#include "WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

inline constexpr int kBoardStartMs = 10000;
inline constexpr int kWarmUpMs = 10000; // fonts, glyph caches and the first frames settle
inline constexpr int kSampleMs = 1000;
inline constexpr double kMiB = 1024.0 * 1024.0;

struct Sample {
    double cpuSeconds = 0;
    double residentMiB = 0;
    QStringList openFiles; // what each descriptor refers to
};

QStringList openFiles()
{
    QStringList targets;
    const QFileInfoList entries =
        QDir(QStringLiteral("/proc/self/fd"))
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        char target[512] = {};
        if (::readlink(QFile::encodeName(entry.filePath()).constData(), target, sizeof target - 1) >
            0)
            targets << QString::fromLocal8Bit(target);
    }
    targets.sort();
    return targets;
}

// The descriptors of `after` that `before` does not have, as "2 x anon_inode:[eventfd]".
QStringList added(QStringList after, const QStringList& before)
{
    for (const QString& target : before)
        after.removeOne(target);
    QStringList counted;
    while (!after.isEmpty()) {
        const QString target = after.first();
        counted << QStringLiteral("%1 x %2").arg(after.removeAll(target)).arg(target);
    }
    return counted;
}

Sample sample()
{
    return {cpuSeconds(), residentMiB(), openFiles()};
}

// Records that start with a frame: the ticks that showed one.
int framesShown(const QByteArray& log)
{
    return int(log.count("\r\n\r\nnbr:"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int seconds = arguments.value(1).toInt();
    const bool diagramAndLog = arguments.contains(QStringLiteral("--diagram-and-log"));
    const qsizetype rateAt = arguments.indexOf(QStringLiteral("--rate"));
    const QString rate = rateAt > 0 ? arguments.value(rateAt + 1) : QStringLiteral("max");
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_soak SECONDS [--diagram-and-log] [--rate N|max]\n");
        return 2;
    }

    QTemporaryDir folder;
    const QString line = folder.filePath(QStringLiteral("board-line"));
    QProcess board;
    board.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    board.start(QStringLiteral(MORV_BOARD_EXE),
                {QStringLiteral("--link"), line, QStringLiteral("--rate"), rate,
                 QStringLiteral("--seed"), QStringLiteral("2401")});
    if (!board.waitForStarted() || !waitForFile(line, kBoardStartMs)) {
        std::fprintf(stderr, "the board simulator did not come up: %s\n",
                     qPrintable(board.errorString()));
        return 1;
    }
    if (!writeSettingsForBoard(folder.path(), line)) {
        std::fprintf(stderr, "cannot write the settings into %s\n", qPrintable(folder.path()));
        return 1;
    }

    int exitCode = 0;
    {
        MainWindow window(folder.path());
        startWindow(window);
        BoardLink& link = boardLink(window);
        link.Command10_MouseDown(1);
        if (!link.isOpen()) {
            std::fprintf(stderr, "could not open the board's line\n");
            return 1;
        }
        if (diagramAndLog) {
            emit control<GraphicButton>(window, "Command2")->mouseDown(1);
            control<QCheckBox>(window, "Check2")->click();
        }

        const int warmUpMs = std::min(kWarmUpMs, seconds * 1000 / 6);
        runFor(warmUpMs);
        const QString logPath = folder.filePath(QStringLiteral("log.txt"));
        const Sample start = sample();
        QElapsedTimer wall;
        wall.start();
        double peakMiB = start.residentMiB;
        while (wall.elapsed() < qint64(seconds) * 1000) {
            runFor(int(std::min<qint64>(kSampleMs, qint64(seconds) * 1000 - wall.elapsed())));
            peakMiB = std::max(peakMiB, residentMiB());
        }
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        const Sample end = sample();

        std::printf("soak: %d s, board at %s after %.0f s of warm-up, %s\n", seconds,
                    rate == QLatin1String("max") ? "line rate"
                                                 : qPrintable(rate + QStringLiteral(" frames/s")),
                    warmUpMs / 1000.0,
                    diagramAndLog ? "live diagram and log on" : "no diagram, no log");
        std::printf("  CPU: %.2f s = %.2f %% of one core\n", end.cpuSeconds - start.cpuSeconds,
                    100.0 * (end.cpuSeconds - start.cpuSeconds) / wallSeconds);
        std::printf("  resident memory: %.2f MiB at the start, %.2f MiB at the end "
                    "(growth %+.2f MiB, peak %.2f MiB)\n",
                    start.residentMiB, end.residentMiB, end.residentMiB - start.residentMiB,
                    peakMiB);
        std::printf("  open file descriptors: %d at the start, %d at the end\n",
                    int(start.openFiles.size()), int(end.openFiles.size()));
        for (const QString& target : added(end.openFiles, start.openFiles))
            std::printf("    opened meanwhile: %s\n", qPrintable(target));
        for (const QString& target : added(start.openFiles, end.openFiles))
            std::printf("    closed meanwhile: %s\n", qPrintable(target));
        if (diagramAndLog) {
            QFile log(logPath);
            if (log.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = log.readAll();
                std::printf("  log: %.2f MiB, %d ticks showed a frame\n",
                            double(bytes.size()) / kMiB, framesShown(bytes));
            }
        }
        if (!link.isOpen()) {
            std::fprintf(stderr, "the link was lost during the soak\n");
            exitCode = 1;
        }
        link.Command10_MouseDown(2);
        link.closeLog();
    }
    board.terminate();
    board.waitForFinished();
    return exitCode;
}
