// A flood far beyond the line's rate through the whole program: the real window in a folder
// of its own, "Connexion" pressed, the analysis window open, and scan frames written into a
// pseudo-terminal as fast as it takes them (no 38400 bit/s pacing). Prints how long the flood
// took, the frames the analysis and the bars saw, the longest the event loop went without
// turning (what a user feels as a frozen window) and the resident memory before, at the peak
// and after. Asserts nothing.
//
// bench_flood [FRAMES]   (default 20000)

#include "AnalysisSession.h"
#include "BoardLink.h"
#include "BoardSettings.h"
#include "LinkHealth.h"
#include "MainWindow.h"
#include "Measures.h"
#include "PtyBoard.h"
#include "ShownAnalysisWindow.h"
#include "StartedWindow.h"
#include "WindowControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

inline constexpr int kDefaultFrames = 20000;
inline constexpr int kProbeMs = 5;     // the event loop's pulse while the flood goes on
inline constexpr int kSettleMs = 1000; // the window opened, its first repaints done
inline constexpr int kDrainMs = 2000;  // after the last byte: the last ticks and repaints
inline constexpr int kPatterns = 16;   // different frames, written in turn

// A floor with a carrier that moves a channel at each frame, so no two frames in a row match.
QByteArray patternFrame(int pattern)
{
    QByteArray frame = "nbr:1-80";
    for (int k = 1; k <= 80; ++k) {
        const int level = (k % kPatterns == pattern) ? 24 : 3 + (k + pattern) % 5;
        frame += ';' + QByteArray::number(level).rightJustified(2, '0');
    }
    return frame + "\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : kDefaultFrames;

    QTemporaryDir folder;
    PtyBoard board(folder.filePath(QStringLiteral("board-line")));
    if (!board.isValid() || !writeSettingsForBoard(folder.path(), board.linkPath())) {
        std::fprintf(stderr, "no pseudo-terminal, or no settings in %s\n",
                     qPrintable(folder.path()));
        return 1;
    }

    MainWindow window(folder.path());
    startWindow(window);
    BoardLink& link = boardLink(window);
    link.Command10_MouseDown(1);
    window.findChild<AnalysisSession*>()->Label17_Click();
    runFor(kSettleMs);
    AnalysisWindow* analysis = shownAnalysisWindow();
    if (!link.isOpen() || !analysis) {
        std::fprintf(stderr, "the line or the analysis window did not open\n");
        return 1;
    }

    QByteArray stream;
    for (int i = 0; i < frames; ++i)
        stream += patternFrame(i % kPatterns);
    const double residentBefore = residentMiB();
    double residentPeak = residentBefore;
    const qint64 sweepsBefore = analysis->shownModel().history().endSerial();

    std::atomic<bool> written{false};
    std::atomic<bool> writeFailed{false};
    QElapsedTimer wall;
    wall.start();
    std::thread writer([&] {
        writeFailed = !board.send(stream); // as fast as the pseudo-terminal takes it
        written = true;
    });

    // The event loop's pulse: the longest wait between two turns while the bytes pour in.
    qint64 longestGapMs = 0;
    qint64 floodMs = 0;
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, &loop, [&] {
        longestGapMs = std::max(longestGapMs, sinceTurn.restart() - kProbeMs);
        residentPeak = std::max(residentPeak, residentMiB());
        if (written && floodMs == 0)
            floodMs = wall.elapsed();
        if (written && wall.elapsed() > floodMs + kDrainMs)
            loop.quit();
    });
    probe.start(kProbeMs);
    loop.exec();
    writer.join();

    const qint64 sweeps = analysis->shownModel().history().endSerial() - sweepsBefore;
    std::printf("Flood of %d frames (%.1f MiB) into a pseudo-terminal as fast as it takes them, "
                "analysis window open, platform %s\n",
                frames, double(stream.size()) / (1024.0 * 1024.0),
                qPrintable(QGuiApplication::platformName()));
    std::printf("  written in %lld ms (%.0f frames/s, the line carries 15)%s\n",
                static_cast<long long>(floodMs), frames * 1000.0 / std::max<qint64>(1, floodMs),
                writeFailed ? "; the write failed" : "");
    std::printf("  frames in the analysis history: %lld of %d; frames shown by the bars: %lld\n",
                static_cast<long long>(sweeps), frames,
                static_cast<long long>(link.health().framesShown()));
    std::printf("  longest wait of the event loop: %lld ms\n",
                static_cast<long long>(longestGapMs));
    std::printf("  resident memory: %.1f MiB before, %.1f MiB peak, %.1f MiB after\n",
                residentBefore, residentPeak, residentMiB());
    link.Command10_MouseDown(2);
    return link.isOpen() || writeFailed ? 1 : 0;
}
