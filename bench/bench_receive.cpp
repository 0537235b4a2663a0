// The receive path at the board's paces: the real window in a folder of its own, the board
// simulator on a pseudo-terminal sending a known number of frames at 5, 7 and 10 frames a
// second and back to back at the line's full rate, "Connexion" pressed, the live diagram and
// the raw log on, so that every frame shown is also drawn. Prints, for each pace, frames
// shown by the bars against frames sent, whether the log holds every byte received once
// with one frame a record, and the CPU share of one core; first, the CPU and the wake-ups of
// the window while idle, with nothing connected and with a silent board connected, against a
// bare timer of one second; last, the CPU of a frame shown at the line's rate with the bars
// shown, and the times the window wakes up a frame, as it ran before, with Qt's own event
// dispatcher instead of glib's, and with its pictures sent over the X connection as it runs
// now. Asserts nothing.
//
// bench_receive [SECONDS_PER_PACE] (default 10)

#include "BoardLink.h"
#include "BoardSettings.h"
#include "CommandBar.h"
#include "Controls.h"
#include "DiagramPanel.h"
#include "FrameReader.h"
#include "GraphicButton.h"
#include "ImageTransfer.h"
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

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

inline constexpr int kBoardStartMs = 10000;
inline constexpr int kIdleSeconds = 20;
inline constexpr double kLineFramesPerSecond = 15.3; // 80-channel frames at 38400 bit/s
inline constexpr int kDrainMs = 1000;
inline constexpr int kFrameCostFrames = 200;
inline constexpr int kFrameCostRounds = 3;
inline constexpr char kFrameCostOption[] = "--frame-cost";
inline constexpr char kFrameCostTag[] = "frame-cost";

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

// What a wake-up a second costs on this machine, whatever is done in it: a bare timer of one
// second in this process, the window gone. The window cannot do better with its clock.
void measureWakeUpFloor()
{
    QTimer tick;
    tick.start(1000);
    const double start = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(kIdleSeconds * 1000);
    std::printf("  for comparison, a bare timer of one second in this process: %.2f ms of CPU per "
                "second\n",
                (cpuSeconds() - start) * 1000.0 / (double(wall.elapsed()) / 1000.0));
}

// As the buttons report a press: 1 left, 2 right.
void press(MainWindow& window, const char* button, int code)
{
    emit control<GraphicButton>(window, button)->mouseDown(code);
}

// The board simulator on a pseudo-terminal in `folder`, paused until told "resume", and a
// param.ini there that maps COM1 to its line.
struct Board {
    QProcess process;
    QString line;
    QString control;
};

bool startBoard(Board& board, const QString& folder, const QStringList& pacing)
{
    board.line = folder + QStringLiteral("/board-line");
    board.control = folder + QStringLiteral("/board-control");
    board.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    board.process.start(QStringLiteral(MORV_BOARD_EXE),
                        QStringList{QStringLiteral("--link"), board.line,
                                    QStringLiteral("--control"), board.control,
                                    QStringLiteral("--paused"), QStringLiteral("--seed"),
                                    QStringLiteral("2401")} +
                            pacing);
    if (board.process.waitForStarted() &&
        waitFor([&] { return QFileInfo::exists(board.line) && QFileInfo::exists(board.control); },
                kBoardStartMs) &&
        writeSettingsForBoard(folder, board.line))
        return true;
    std::fprintf(stderr, "the board simulator did not come up\n");
    return false;
}

// The window left alone, the pointer elsewhere: nothing but its own timers should wake it.
bool measureIdle(bool boardConnected)
{
    QTemporaryDir folder;
    Board board;
    if (boardConnected && !startBoard(board, folder.path(), {}))
        return false; // paused, the board stays silent
    MainWindow window(folder.path());
    startWindow(window);
    if (boardConnected)
        press(window, "Command10", 1);
    runFor(3000); // the first paints and the first clock ticks settle
    if (boardConnected && !boardLink(window).isOpen()) {
        std::fprintf(stderr, "could not open the line\n");
        return false;
    }
    const double start = cpuSeconds();
    const long wakeUpsStart = voluntaryWaits();
    QElapsedTimer wall;
    wall.start();
    runFor(kIdleSeconds * 1000);
    const double seconds = double(wall.elapsed()) / 1000.0;
    std::printf("idle, %s, %d s: %.2f ms of CPU per second (goal <= 1), %.1f wake-ups per "
                "second\n",
                boardConnected ? "a silent board connected" : "nothing connected", kIdleSeconds,
                (cpuSeconds() - start) * 1000.0 / seconds,
                double(voluntaryWaits() - wakeUpsStart) / seconds);
    return true;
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

// What the window is asked to do besides the bars.
struct Pace {
    QString rate; // frames a second, or "max" for back to back
    int frames = 0;
    bool diagramAndLog = true;
};

struct PaceFigures {
    qint64 lines = 0;
    qint64 shown = 0;
    qint64 damaged = 0;
    qint64 bytes = 0;
    double cpuSeconds = 0;
    double wallSeconds = 0;
    long wakeUps = 0; // times the window waited for something to happen
    LogFigures log;
};

std::optional<PaceFigures> runPace(const Pace& pace)
{
    QTemporaryDir folder;
    Board board;
    if (!startBoard(board, folder.path(),
                    {QStringLiteral("--rate"), pace.rate, QStringLiteral("--frames"),
                     QString::number(pace.frames)}))
        return std::nullopt;

    MainWindow window(folder.path());
    startWindow(window);
    BoardLink& link = boardLink(window);
    press(window, "Command10", 1);
    const QString logPath = folder.filePath(QStringLiteral("log.txt"));
    if (pace.diagramAndLog) {
        press(window, "Command2", 1); // every frame shown is drawn
        control<QCheckBox>(window, "Check2")->click();
    }
    runFor(500);
    if (!link.isOpen() || (pace.diagramAndLog && !QFileInfo::exists(logPath))) {
        std::fprintf(stderr, "could not open the line or the log\n");
        return std::nullopt;
    }

    const LinkHealth& health = link.health();
    const QTimer* timer2 = control<QTimer>(window, "Timer2");
    const double cpuStart = cpuSeconds();
    const long wakeUpsStart = voluntaryWaits();
    QElapsedTimer wall;
    wall.start();
    if (!tellBoard(board.control, "resume")) {
        std::fprintf(stderr, "the board's control pipe refused the command\n");
        return std::nullopt;
    }
    const int expectedMs = int(1000.0 * pace.frames / kLineFramesPerSecond * 3) + 10000;
    waitFor([&] { return health.frameLines() >= pace.frames; }, expectedMs);
    waitFor([&] { return !timer2->isActive(); }, kDrainMs * 10);
    runFor(kDrainMs);
    PaceFigures figures;
    figures.cpuSeconds = cpuSeconds() - cpuStart;
    figures.wakeUps = voluntaryWaits() - wakeUpsStart;
    figures.wallSeconds = double(wall.elapsed()) / 1000.0;

    press(window, "Command10", 2);
    link.closeLog();
    if (pace.diagramAndLog)
        figures.log = readLog(logPath);
    figures.lines = health.frameLines();
    figures.shown = health.framesShown();
    figures.damaged = health.damagedFrames();
    figures.bytes = health.bytesReceived();
    return figures;
}

bool measurePace(const QString& rate, int frames)
{
    const std::optional<PaceFigures> run = runPace({rate, frames});
    if (!run)
        return false;
    const LogFigures& log = run->log;
    std::printf("%s: %d frames sent, %lld frame lines received, %lld shown (%.1f %%), "
                "%lld damaged\n",
                rate == QLatin1String("max") ? "line rate, frames back to back"
                                             : qPrintable(rate + QStringLiteral(" frames/s")),
                frames, run->lines, run->shown, 100.0 * double(run->shown) / frames, run->damaged);
    std::printf("  log: %d records, %d begin with a frame, %d hold more than one; text bytes "
                "%lld, bytes received %lld (%s)\n",
                log.records, log.frameRecords, log.recordsWithSeveralFrames,
                qint64(log.text.size()), run->bytes,
                log.text.size() == run->bytes ? "equal" : "DIFFERENT");
    std::printf("  CPU: %.2f %% of one core, live diagram and log on (goal < 5 %% at line "
                "rate)\n",
                100.0 * run->cpuSeconds / run->wallSeconds);
    return true;
}

// One run in this process, for the parent below: the cost of a frame shown at the line's
// rate with the bars shown, printed on one line.
int frameCostRun(int frames)
{
    const std::optional<PaceFigures> run = runPace({QStringLiteral("max"), frames, false});
    if (!run || run->shown == 0)
        return 1;
    std::printf("%s %.4f %.2f\n", kFrameCostTag, 1000.0 * run->cpuSeconds / double(run->shown),
                double(run->wakeUps) / double(run->shown));
    return 0;
}

struct FrameCost {
    double cpuMs = 0;
    double wakeUps = 0;
};

// How the window may be run, chosen in the environment before the application starts.
struct Setting {
    const char* name;
    const char* variable; // set to 1; none for Qt's defaults
};

const Setting kSettings[] = {
    {"as before: glib's event dispatcher, pictures through shared memory", nullptr},
    {"Qt's own event dispatcher (QT_NO_GLIB=1)", "QT_NO_GLIB"},
    {"pictures over the X connection (QT_XCB_NO_MITSHM=1), as the program runs",
     "QT_XCB_NO_MITSHM"},
};

// A run of this benchmark in a process of its own, with one setting.
std::optional<FrameCost> frameCostInChild(int frames, const Setting& setting)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const Setting& other : kSettings) {
        if (other.variable)
            environment.remove(QLatin1String(other.variable));
    }
    if (setting.variable)
        environment.insert(QLatin1String(setting.variable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(kFrameCostOption), QString::number(frames)});
    if (!child.waitForFinished(frames * 1000))
        return std::nullopt;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == kFrameCostTag)
            return FrameCost{words[1].toDouble(), words[2].toDouble()};
    }
    return std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds of one run with each setting, so that all see the same load on the machine.
bool compareSettings(int frames)
{
    constexpr size_t kCount = std::size(kSettings);
    std::array<std::vector<double>, kCount> cpuMs, wakeUps;
    for (int round = 0; round < kFrameCostRounds; ++round) {
        for (size_t i = 0; i < kCount; ++i) {
            const std::optional<FrameCost> cost = frameCostInChild(frames, kSettings[i]);
            if (!cost) {
                std::fprintf(stderr, "a run of the frame cost failed\n");
                return false;
            }
            cpuMs[i].push_back(cost->cpuMs);
            wakeUps[i].push_back(cost->wakeUps);
        }
    }
    std::printf("line rate, bars shown, %d frames, median of %d runs: CPU per frame shown\n",
                frames, kFrameCostRounds);
    const double before = median(cpuMs[0]);
    for (size_t i = 0; i < kCount; ++i) {
        const double ms = median(cpuMs[i]);
        std::printf("  %s: %.3f ms (%+.1f %%), %.1f wake-ups a frame\n", kSettings[i].name, ms,
                    100.0 * (ms - before) / before, median(wakeUps[i]));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], kFrameCostOption) == 0) {
        QApplication app(argc, argv); // as the parent set the environment
        return frameCostRun(std::max(1, QByteArray(argv[2]).toInt()));
    }
    sendImagesOverTheConnection(); // as the program starts
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    bool allRan = measureIdle(false);
    allRan = measureIdle(true) && allRan;
    measureWakeUpFloor();
    for (const int rate : {5, 7, 10})
        allRan = measurePace(QString::number(rate), rate * seconds) && allRan;
    allRan = measurePace(QStringLiteral("max"), int(kLineFramesPerSecond * seconds)) && allRan;
    allRan = compareSettings(kFrameCostFrames) && allRan;
    return allRan ? 0 : 1;
}
