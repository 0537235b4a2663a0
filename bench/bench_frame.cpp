// Time of one receive tick with a full default scan frame (81 channel numbers, 80 bar
// updates each repainted at once) in a real window, against a bare loop that repaints 80
// plain painted widgets in the same window. They alternate in rounds so that all see the
// same load on the machine. Prints figures; asserts nothing.

#include "BarDisplay.h"
#include "DiagramLayout.h"
#include "DiagramPanel.h"
#include "Measures.h"
#include "ReceiveBuffer.h"
#include "ScanFrameProcessor.h"
#include "Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 20;
constexpr int kSamplesPerRound = 25;
constexpr int kExposeTimeoutMs = 10000;
constexpr int kSettleBoundMs = 1000;
constexpr double kTargetMs = 6.0;
constexpr double kTargetRatio = 1.5;
const QRect kClientArea = twips::rect(0, 0, 13065, 10515);
const QRect kDisplayArea = twips::rect(90, 1680, 12885, 8325);

// The simplest widget that paints itself: what the bars are measured against.
class PlainBox : public QWidget {
public:
    explicit PlainBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::blue); }
};

QByteArray defaultFrame(const std::array<int, 80>& levels)
{
    QByteArray frame = "nbr:1-80";
    for (int level : levels)
        frame += ';' + QByteArray::number(level).rightJustified(2, '0');
    return frame + "\r\n";
}

// Worst case: every bar jumps to an unrelated level at every frame.
QByteArray jumpingFrame(QRandomGenerator& random, std::array<int, 80>& levels)
{
    for (int& level : levels)
        level = random.bounded(32);
    return defaultFrame(levels);
}

// Closer to a real scene: each level moves by at most 2 from one frame to the next.
QByteArray driftingFrame(QRandomGenerator& random, std::array<int, 80>& levels)
{
    for (int& level : levels)
        level = qBound(0, level + random.bounded(-2, 3), 31);
    return defaultFrame(levels);
}

using FrameSource = QByteArray (*)(QRandomGenerator&, std::array<int, 80>&);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs what a tick or loop left for the event loop, the paints it asks for included, as the
// program's event loop does before the next tick. One pass is not enough: paint requests
// posted during a pass wait for the next one, which would land them in the next sample.
void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, kSettleBoundMs);
}

bool showAndWaitForExpose(QWidget& window)
{
    window.setFixedSize(kClientArea.size());
    window.show();
    QTimer wakeUp; // WaitForMoreEvents must not sleep past the deadline
    wakeUp.start(50);
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed() && waited.elapsed() < kExposeTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return window.windowHandle()->isExposed();
}

// The window as start-up leaves it: bars created, scale 190, lines at 5000 and 7000.
struct BarWindow {
    QWidget window;
    SpectrumData spectrum;
    LevelTable& tab_niveau = spectrum.tab_niveau;
    ReceiveBuffer buffer;
    BarDisplay* display = nullptr;
    DiagramPanel* diagram = nullptr;
    QWidget* bareLayer = new QWidget(&window); // the plain widgets, raised over the display
    std::array<PlainBox*, 80> plainBoxes{};

    BarWindow()
    {
        display = new BarDisplay(tab_niveau, &window);
        display->setGeometry(kDisplayArea);
        display->cree_barres();
        display->HScroll1_Change(190);
        display->Picture1_MouseMove(1, 0, 5000, 5000);
        display->Picture1_MouseMove(2, 0, 7000, 7000);

        diagram = new DiagramPanel(spectrum, QString(), display);
        diagram->setGeometry(display->inner(diagram_layout::kPanel));
        diagram->setScale(190);
        diagram->resize(twips::toPx(12795), diagram->height());

        bareLayer->setGeometry(kDisplayArea);
        bareLayer->raise();
        QRandomGenerator random(7);
        for (int k = 1; k <= 80; ++k) {
            plainBoxes[k - 1] = new PlainBox(bareLayer);
            const float height = float(random.bounded(32)) * 190.0f;
            plainBoxes[k - 1]->setGeometry(
                display->inner(60 + 150 * k, 8235 - height, 105, height));
        }
        bareLayer->hide();
    }
};

struct FrameSamples {
    std::vector<double> tickMs;       // LED reset and frame processing, bar repaints included
    std::vector<double> settledMs;    // the same plus the paint of the rest after the tick
    std::vector<double> settledCpuMs; // the CPU the process used for it, all its threads
};

void runFrames(BarWindow& bars, ScanFrameProcessor& frames, FrameSource source,
               QRandomGenerator& random, std::array<int, 80>& levels, FrameSamples* samples)
{
    for (int i = 0; i < kSamplesPerRound; ++i) {
        const QByteArray text = source(random, levels);
        bars.buffer.set(text);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuSeconds();
        bars.display->efface_leds();
        frames.traite_trame(text);
        const double tickMs = elapsedMs(timer);
        settle();
        if (samples) {
            samples->tickMs.push_back(tickMs);
            samples->settledMs.push_back(elapsedMs(timer));
            samples->settledCpuMs.push_back((cpuSeconds() - cpuStart) * 1000.0);
        }
    }
}

void runBareLoops(BarWindow& bars, std::vector<double>* samples)
{
    for (int i = 0; i < kSamplesPerRound; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (PlainBox* box : bars.plainBoxes)
            box->repaint();
        if (samples)
            samples->push_back(elapsedMs(timer));
        settle();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BarWindow bars;
    // The frame processor as the window wires it: alone, and with the diagram live.
    ScanFrameProcessor frames(bars.tab_niveau, *bars.display);
    ScanFrameProcessor framesWithDiagram(bars.tab_niveau, *bars.display);
    for (ScanFrameProcessor* processor : {&frames, &framesWithDiagram})
        QObject::connect(processor, &ScanFrameProcessor::channelsTakenUp,
                         [&bars] { bars.buffer.clear(); });
    QObject::connect(&framesWithDiagram, &ScanFrameProcessor::frameBegins, bars.diagram,
                     &DiagramPanel::rearm);
    QObject::connect(&framesWithDiagram, &ScanFrameProcessor::frameEnds, bars.diagram,
                     &DiagramPanel::trace_diagramme);
    if (!showAndWaitForExpose(bars.window)) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }

    QRandomGenerator random(2024);
    std::array<int, 80> levels{};
    FrameSamples jumping;
    FrameSamples drifting;
    FrameSamples diagramLive;
    std::vector<double> bare;
    for (int round = -1; round < kRounds; ++round) {
        const bool kept = round >= 0; // the first round warms up
        bars.bareLayer->hide();
        settle();
        runFrames(bars, frames, jumpingFrame, random, levels, kept ? &jumping : nullptr);
        runFrames(bars, frames, driftingFrame, random, levels, kept ? &drifting : nullptr);
        bars.diagram->Command2_MouseDown(1); // the diagram panel shown and drawn live
        settle();
        runFrames(bars, framesWithDiagram, jumpingFrame, random, levels,
                  kept ? &diagramLive : nullptr);
        bars.diagram->Command2_MouseDown(2);
        bars.bareLayer->show();
        settle();
        runBareLoops(bars, kept ? &bare : nullptr);
    }

    const double bareMs = median(bare);
    std::printf("platform %s; %d alternating rounds of %d samples each\n",
                qPrintable(QGuiApplication::platformName()), kRounds, kSamplesPerRound);
    std::printf("bare loop, 80 plain widgets repainted: median %.3f ms\n", bareMs);
    auto report = [bareMs](const char* name, const FrameSamples& samples) {
        const double tick = median(samples.tickMs);
        std::printf("receive tick, full default frame, %s: median %.3f ms (target <= %.1f ms), "
                    "%.2f x the bare loop (target <= %.1f)\n",
                    name, tick, kTargetMs, tick / bareMs, kTargetRatio);
        std::printf("  including the paint of the rest after the tick: median %.3f ms, CPU "
                    "%.3f ms\n",
                    median(samples.settledMs), median(samples.settledCpuMs));
    };
    report("levels jumping at random", jumping);
    report("levels drifting by up to 2", drifting);
    report("levels jumping, diagram drawn live", diagramLive);
    return 0;
}
