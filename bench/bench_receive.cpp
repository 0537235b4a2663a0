// The receive path at the board's paces: the real window in a folder of its own, the board
// simulator on a pseudo-terminal sending a known number of frames at 5, 7 and 10 frames a
// second and back to back at the line's full rate, "Connexion" pressed, the live diagram and
// the raw log on, so that every frame shown is also drawn. Prints, for each pace, frames
// shown by the bars against frames sent, whether the log holds every byte received once
// with one frame a record, and the CPU share of one core; first, the CPU the window uses
// while idle. Asserts nothing.
//
// bench_receive [SECONDS_PER_PACE] (default 10)

#include "BoardLink.h"
#include "BoardSettings.h"
#include "CommandBar.h"
#include "Controls.h"
#include "DiagramPanel.h"
#include "FrameReader.h"
#include "GraphicButton.h"
#include "LogRecords.h"
#include "MainWindow.h"
#include "Measures.h"
#include "StartedWindow.h"
#include "WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

inline constexpr int kBoardStartMs = 10000;
inline constexpr int kIdleSeconds = 20;
inline constexpr double kLineFramesPerSecond = 15.3; // 80-channel frames at 38400 bit/s
inline constexpr int kDrainMs = 1000;

bool tellBoard(const QString& pipe, const QByteArray& command)
{
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const QByteArray line = command + '\n';
    const bool written = ::write(fd, line.constData(), size_t(line.size())) == line.size();
    ::close(fd);
    return written;
}

void measureIdle()
{
    QTemporaryDir folder;
    MainWindow window(folder.path());
    startWindow(window);
    runFor(3000); // the first paints and the first clock ticks settle
    const double start = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(kIdleSeconds * 1000);
    const double perSecond = (cpuSeconds() - start) * 1000.0 / (double(wall.elapsed()) / 1000.0);
    std::printf("idle, nothing connected, %d s: %.2f ms of CPU per second (goal <= 1)\n",
                kIdleSeconds, perSecond);
}

// What the log says: every record's text, whether each holds at most one frame, and how
// many begin with one.
struct LogFigures {
    QByteArray text;
    int records = 0;
    int frameRecords = 0;
    int recordsWithSeveralFrames = 0;
};

LogFigures readLog(const QString& path)
{
    LogFigures figures;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return figures;
    for (const LogRecord& record : parseLog(file.readAll()).records) {
        figures.text += record.text;
        ++figures.records;
        if (startsWithFrameTag(record.text))
            ++figures.frameRecords;
        if (record.text.count(kFrameTag) > 1)
            ++figures.recordsWithSeveralFrames;
    }
    return figures;
}

bool measurePace(const QString& rate, int frames)
{
    QTemporaryDir folder;
    const QString line = folder.filePath(QStringLiteral("board-line"));
    const QString control = folder.filePath(QStringLiteral("board-control"));
    QProcess board;
    board.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    board.start(QStringLiteral(MORV_BOARD_EXE),
                {QStringLiteral("--link"), line, QStringLiteral("--control"), control,
                 QStringLiteral("--paused"), QStringLiteral("--rate"), rate,
                 QStringLiteral("--frames"), QString::number(frames), QStringLiteral("--seed"),
                 QStringLiteral("2401")});
    if (!board.waitForStarted() ||
        !waitFor([&] { return QFileInfo::exists(line) && QFileInfo::exists(control); },
                 kBoardStartMs) ||
        !writeSettingsForBoard(folder.path(), line)) {
        std::fprintf(stderr, "the board simulator did not come up\n");
        return false;
    }

    MainWindow window(folder.path());
    startWindow(window);
    BoardLink& link = boardLink(window);
    // As the buttons report a press: 1 left, 2 right.
    const auto press = [&window](const char* button, int code) {
        emit findControl<GraphicButton>(&window, QLatin1String(button))->mouseDown(code);
    };
    press("Command10", 1);
    press("Command2", 1); // every frame shown is drawn
    findControl<QCheckBox>(&window, QStringLiteral("Check2"))->click();
    runFor(500);
    if (!link.isOpen() || !QFileInfo::exists(folder.filePath(QStringLiteral("log.txt")))) {
        std::fprintf(stderr, "could not open the line or the log\n");
        return false;
    }

    const LinkHealth& health = link.health();
    const QTimer* timer2 = findControl<QTimer>(&window, QStringLiteral("Timer2"));
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    if (!tellBoard(control, "resume")) {
        std::fprintf(stderr, "the board's control pipe refused the command\n");
        return false;
    }
    const int expectedMs = int(1000.0 * frames / kLineFramesPerSecond * 3) + 10000;
    waitFor([&] { return health.frameLines() >= frames; }, expectedMs);
    waitFor([&] { return !timer2->isActive(); }, kDrainMs * 10);
    runFor(kDrainMs);
    const double cpuShare = 100.0 * (cpuSeconds() - cpuStart) / (double(wall.elapsed()) / 1000.0);

    press("Command10", 2);
    link.closeLog();
    const LogFigures log = readLog(folder.filePath(QStringLiteral("log.txt")));
    const qint64 shown = health.framesShown();
    std::printf("%s: %d frames sent, %lld frame lines received, %lld shown (%.1f %%), "
                "%lld damaged\n",
                rate == QLatin1String("max") ? "line rate, frames back to back"
                                             : qPrintable(rate + QStringLiteral(" frames/s")),
                frames, health.frameLines(), shown, 100.0 * double(shown) / frames,
                health.damagedFrames());
    std::printf("  log: %d records, %d begin with a frame, %d hold more than one; text bytes "
                "%lld, bytes received %lld (%s)\n",
                log.records, log.frameRecords, log.recordsWithSeveralFrames,
                qint64(log.text.size()), health.bytesReceived(),
                log.text.size() == health.bytesReceived() ? "equal" : "DIFFERENT");
    std::printf("  CPU: %.2f %% of one core, live diagram and log on (goal < 5 %% at line "
                "rate)\n",
                cpuShare);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    measureIdle();
    bool allRan = true;
    for (const int rate : {5, 7, 10})
        allRan = measurePace(QString::number(rate), rate * seconds) && allRan;
    allRan = measurePace(QStringLiteral("max"), int(kLineFramesPerSecond * seconds)) && allRan;
    return allRan ? 0 : 1;
}
