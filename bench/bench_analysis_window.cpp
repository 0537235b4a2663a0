// What the analysis window costs on top of the live model: sweeps at the line's full rate
// (15 a second) into a model with an hour of history, the window closed and then open at
// 1100x800 for each span, as CPU time per sweep, and with four markers; then a flood of 20,000
// frames as fast as they can be taken, with the longest wait the event loop saw and the memory
// before and after; last, a one-hour recording at the line's rate played back at ×60, with the
// longest wait the event loop saw. Prints figures; asserts nothing.
//
// bench_analysis_window [SECONDS_PER_RUN]   (default 10)

#include "AnalysisWindow.h"
#include "LinkHealth.h"
#include "MarkerSet.h"
#include "Measures.h"
#include "RecordingWriter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

inline constexpr int kLineSweepsPerSecond = 15;
inline constexpr int kSweepsPerHour = kLineSweepsPerSecond * 3600;
inline constexpr double kGoalMsPerSweep = 0.5; // open against closed
inline constexpr int kFloodFrames = 20000;
inline constexpr int kFloodFramesPerTurn = 250; // a receive tick's worth of a fast stream
inline constexpr QSize kWindowSize(1100, 800);
inline constexpr int kSettleSeconds = 1;

// A floor, a Wi-Fi network on channel 6 in bursts, and a hopper: every sweep differs.
class Band {
public:
    QByteArray nextFrame()
    {
        QByteArray frame = "nbr:1-80";
        const bool network = m_random.bounded(100) < 60;
        const int hop = m_random.bounded(1, 81);
        for (int k = 1; k <= 80; ++k) {
            int level = m_random.bounded(3, 8);
            if (network && k >= 27 && k <= 47)
                level = m_random.bounded(18, 28);
            if (k == hop)
                level = m_random.bounded(18, 24);
            frame += ';' + QByteArray::number(level).rightJustified(2, '0');
        }
        return frame;
    }

private:
    QRandomGenerator m_random{20261217};
};

// A bare copy of a window-sized image, the least any whole repaint costs: it tells how this
// machine compares with another.
double bareCopyUs()
{
    QImage source(kWindowSize, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    QImage target(kWindowSize, QImage::Format_RGB32);
    constexpr int kCopies = 50;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCopies; ++i) {
        QPainter painter(&target);
        painter.drawImage(QPoint(0, 0), source);
    }
    return timer.nsecsElapsed() / 1e3 / kCopies;
}

class Feeder {
public:
    Feeder(AnalysisModel& live, AnalysisWindow& window) : m_live(live), m_window(window) {}

    void feed(qint64 timeMs)
    {
        m_live.addFrameLine(m_band.nextFrame(), timeMs);
        m_window.sweepAdded();
    }

    // Sweeps at the line's rate for that long; the CPU time per sweep, in ms.
    double atLineRate(int seconds)
    {
        QEventLoop loop;
        QTimer pace;
        pace.setTimerType(Qt::PreciseTimer);
        pace.setInterval(1000 / kLineSweepsPerSecond);
        int fed = 0;
        const int total = seconds * kLineSweepsPerSecond;
        QObject::connect(&pace, &QTimer::timeout, &loop, [&] {
            feed(m_nextMs += 1000 / kLineSweepsPerSecond);
            if (++fed == total)
                loop.quit();
        });
        const double start = cpuSeconds();
        pace.start();
        loop.exec();
        return (cpuSeconds() - start) * 1000.0 / total;
    }

    void prefill(int sweeps)
    {
        for (int i = 0; i < sweeps; ++i)
            feed(m_nextMs += 1000 / kLineSweepsPerSecond);
    }

    qint64 nextMs() const { return m_nextMs; }
    qint64& clockMs() { return m_nextMs; }

private:
    AnalysisModel& m_live;
    AnalysisWindow& m_window;
    Band m_band;
    qint64 m_nextMs = 1797516000000; // 2026-12-17 14:00 UTC
};

void flood(Feeder& feeder)
{
    const double residentBefore = residentMiB();
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    qint64 longestTurnNs = 0;
    for (int fed = 0; fed < kFloodFrames; fed += kFloodFramesPerTurn) {
        QElapsedTimer turn;
        turn.start();
        for (int i = 0; i < kFloodFramesPerTurn; ++i)
            feeder.feed(++feeder.clockMs()); // far faster than any line
        QCoreApplication::processEvents();
        longestTurnNs = std::max(longestTurnNs, turn.nsecsElapsed());
    }
    // The repaint the coalescing left for last.
    QElapsedTimer settle;
    settle.start();
    QEventLoop loop;
    QTimer::singleShot(2 * kRepaintMs, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("Flood of %d frames, %d per event-loop turn: %.0f ms wall, %.1f us of CPU per "
                "frame, longest turn %.1f ms (frames and the events between them); memory "
                "%.1f MiB before, %.1f MiB after\n",
                kFloodFrames, kFloodFramesPerTurn, wall.nsecsElapsed() / 1e6 - 2 * kRepaintMs,
                (cpuSeconds() - cpuStart) * 1e6 / kFloodFrames, longestTurnNs / 1e6, residentBefore,
                residentMiB());
}

// The live hour written as a recording, opened and played at ×60 for that long: the longest
// gap between the turns of a 1 ms timer is the longest the window made anything wait.
void playback(AnalysisWindow& window, const SweepHistory& hour, int seconds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hour.csv"));
    if (saveRecording(path, hour, 0, hour.size())) {
        std::printf("playback: the recording could not be written\n");
        return;
    }
    FilePrompts prompts;
    prompts.askOpenName = [&path](const QString&) { return path; };
    prompts.showError = [](const QString& message) { std::printf("%s\n", qPrintable(message)); };
    window.setFilePrompts(prompts);
    window.findChild<QPushButton*>(QStringLiteral("open"))->click();
    if (!waitFor([&window] { return window.showsRecording(); }, 120000)) {
        std::printf("playback: the recording was not read\n");
        return;
    }
    window.findChild<QComboBox*>(QStringLiteral("playbackSpeed"))->setCurrentIndex(2); // ×60
    const AnalysisModel& model = window.shownModel();
    window.findChild<QPushButton*>(QStringLiteral("play"))->click();
    const qint64 startMs = model.nowMs();

    QEventLoop loop;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QElapsedTimer sinceBeat;
    QElapsedTimer wall;
    qint64 longestWaitNs = 0;
    QObject::connect(&beat, &QTimer::timeout, &loop, [&] {
        longestWaitNs = std::max(longestWaitNs, sinceBeat.nsecsElapsed());
        sinceBeat.start();
        if (wall.hasExpired(1000LL * seconds))
            loop.quit();
    });
    const double cpuStart = cpuSeconds();
    wall.start();
    sinceBeat.start();
    beat.start();
    loop.exec();
    std::printf("Playing the live history as a recording (%lld sweeps over %.0f min) at x60 for "
                "%d s: %.1f min of the file played, longest event-loop wait %.1f ms, %.0f %% of a "
                "core\n",
                static_cast<long long>(hour.size()),
                (hour.newest().timeMs - hour.at(0).timeMs) / 60000.0, seconds,
                (model.nowMs() - startMs) / 60000.0, longestWaitNs / 1e6,
                (cpuSeconds() - cpuStart) * 100.0 / seconds);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;

    AnalysisModel live;
    LinkHealth health;
    AnalysisWindow window(live, health);
    Feeder feeder(live, window);
    feeder.prefill(kSweepsPerHour); // closed: the model alone
    std::printf("Live model with an hour of history (%lld sweeps), %d s per run at %d sweeps/s, "
                "platform %s; a bare copy of a %dx%d image takes %.0f us here\n",
                static_cast<long long>(live.history().size()), seconds, kLineSweepsPerSecond,
                qPrintable(QGuiApplication::platformName()), kWindowSize.width(),
                kWindowSize.height(), bareCopyUs());

    const double closedMs = feeder.atLineRate(seconds);
    std::printf("window closed:        %.3f ms of CPU per sweep\n", closedMs);

    window.resize(kWindowSize);
    window.show();
    auto* span = window.findChild<QComboBox*>(QStringLiteral("span"));
    for (int i = 0; i < span->count(); ++i) {
        span->setCurrentIndex(i);
        feeder.atLineRate(kSettleSeconds); // the picture rebuilt for the span, once
        const double openMs = feeder.atLineRate(seconds);
        std::printf("window open, span %-6s %.3f ms of CPU per sweep: %.3f ms more than closed "
                    "(goal <= %.1f)\n",
                    qPrintable(span->currentText()), openMs, openMs - closedMs, kGoalMsPerSweep);
    }
    // Four markers placed by "Pic", read anew and drawn at each repaint. On the current frame:
    // an hour's max hold here is flat, with one peak.
    span->setCurrentIndex(0);
    window.findChild<QComboBox*>(QStringLiteral("markerTrace"))
        ->setCurrentText(QStringLiteral("Actuel"));
    auto* peak = window.findChild<QPushButton*>(QStringLiteral("peak"));
    for (int i = 0; i < MarkerSet::kMaxMarkers; ++i)
        peak->click();
    feeder.atLineRate(kSettleSeconds);
    const double markedMs = feeder.atLineRate(seconds);
    std::printf("%d markers, span %-6s %.3f ms of CPU per sweep: %.3f ms more than closed "
                "(goal <= %.1f)\n",
                window.findChild<QTableWidget*>(QStringLiteral("markerTable"))->rowCount(),
                qPrintable(span->currentText()), markedMs, markedMs - closedMs, kGoalMsPerSweep);
    flood(feeder);
    playback(window, live.history(), seconds);
    return 0;
}
