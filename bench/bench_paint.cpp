// Cost of the analysis picture while the line runs at full rate, per sweep and for each
// span, on top of what the analysis costs with the window closed: giving the picture the
// sweep and the traces (current frame, holds from the model, threshold), then repainting a
// 1000x700 picture, either what the sweep changed (as the window's scroll and update(region) do) or
// the whole picture (the window uncovered). A bare copy of a whole 1000x700 image, measured in the
// same rounds, shows what any full repaint costs on this machine at this moment. Then the time
// to render an hour's recording as the companion does. Prints figures; asserts nothing.

#include "AnalysisModel.h"
#include "AnalysisPicture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize kWindowPicture(1000, 700);
constexpr int kSweepsPerHour = 54000;
constexpr qint64 kSweepMs = 1000 * 3600 / kSweepsPerHour;
constexpr int kRounds = 16;
constexpr int kSweepsPerRound = 100;
constexpr double kTargetUs = 500.0; // per sweep, with at most one repaint per sweep
constexpr double kRenderTargetMs = 2000.0;

// A noise floor, a Wi-Fi network on channels 27 to 47 in bursts and a hopper landing on one
// channel now and then: enough change that every row differs.
class Scene {
public:
    Sweep next()
    {
        Sweep sweep;
        sweep.timeMs = m_timeMs += kSweepMs;
        const bool wifi = (m_count++ / 40) % 3 != 0;
        for (int k = kFirstChannel; k <= kLastChannel; ++k) {
            const bool inWifi = wifi && k >= 27 && k <= 47;
            sweep.setLevel(k, inWifi ? m_random.bounded(12, 20) : m_random.bounded(3, 7));
        }
        if (m_count % 7 == 0)
            sweep.setLevel(m_random.bounded(1, 81), m_random.bounded(20, 32));
        return sweep;
    }

private:
    QRandomGenerator m_random{20261217};
    qint64 m_timeMs = 1797516000000; // 2026-12-17 14:00 UTC
    qint64 m_count = 0;
};

TraceSet tracesOf(const AnalysisModel& model)
{
    TraceSet traces;
    traces.current = traceOf(model.history().newest());
    setHolds(traces, model.holds());
    traces.threshold = model.threshold();
    traces.shown = TraceKind::Current | TraceKind::MaxHold | TraceKind::MinHold | TraceKind::Mean |
                   TraceKind::Threshold;
    return traces;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * values.size()))];
}

double bareCopyUs(QImage& target, const QImage& source)
{
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&target);
    painter.drawImage(QPoint(0, 0), source);
    painter.end();
    return timer.nsecsElapsed() / 1000.0;
}

// What QWidget::scroll() does to what the window shows: the area's pixels move down.
void scrollDown(QImage& image, const QRect& area, int rows)
{
    if (rows <= 0 || rows >= area.height())
        return;
    const QImage kept = image.copy(area.adjusted(0, 0, 0, -rows));
    QPainter(&image).drawImage(area.topLeft() + QPoint(0, rows), kept);
}

void measureSpan(const char* name, qint64 spanMs, AnalysisModel& model, Scene& scene)
{
    AnalysisPicture picture;
    picture.setSize(kWindowPicture);
    picture.setSpan(spanMs);
    picture.setSource(&model.history());
    picture.setTraces(tracesOf(model));
    QImage window = picture.toImage();
    const QImage copySource = window;

    std::vector<double> addUs;
    std::vector<double> changedUs;
    std::vector<double> wholeUs;
    std::vector<double> copyUs;
    QElapsedTimer timer;
    // Rounds alternate the two kinds of repaint so that both see the same load.
    for (int round = 0; round < kRounds; ++round) {
        const bool whole = round % 2 == 1;
        for (int i = 0; i < kSweepsPerRound; ++i) {
            model.addSweep(scene.next()); // done with the window closed too
            timer.start();
            picture.addSweep(model.history().newest());
            picture.setTraces(tracesOf(model));
            const AnalysisPicture::Changes changes = picture.takeChanges();
            addUs.push_back(timer.nsecsElapsed() / 1000.0);
            if (whole) {
                QPainter painter(&window);
                picture.paint(painter, window.rect());
            } else {
                scrollDown(window, picture.layout().waterfall, changes.waterfallRows);
                QPainter painter(&window);
                painter.setClipRegion(changes.region);
                picture.paintView(painter, window.rect(), changes.region);
            }
            (whole ? wholeUs : changedUs).push_back(timer.nsecsElapsed() / 1000.0);
            copyUs.push_back(bareCopyUs(window, copySource));
        }
    }
    std::printf("%-7s %8.1f %8.1f | %8.1f %8.1f | %8.1f %8.1f | %8.1f\n", name,
                percentile(changedUs, 0.5), percentile(changedUs, 0.9), percentile(wholeUs, 0.5),
                percentile(wholeUs, 0.9), percentile(addUs, 0.5), percentile(addUs, 0.9),
                percentile(copyUs, 0.5));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // paints into images only
    QGuiApplication app(argc, argv);
    AnalysisModel model;
    Scene scene;
    for (int i = 0; i < kSweepsPerHour; ++i)
        model.addSweep(scene.next());

    std::printf("Per sweep at %dx%d, in us (median, 90th percentile; target %.0f us):\n"
                "span    add + changed part | add + whole picture |    add alone      | "
                "bare copy\n",
                kWindowPicture.width(), kWindowPicture.height(), kTargetUs);
    measureSpan("1 min", spanLengthMs(SpanChoice::OneMinute), model, scene);
    measureSpan("10 min", spanLengthMs(SpanChoice::TenMinutes), model, scene);
    measureSpan("1 h", spanLengthMs(SpanChoice::OneHour), model, scene);

    QElapsedTimer timer;
    timer.start();
    const QImage picture = renderAnalysisPicture(model.history(), tracesOf(model),
                                                 model.history().at(0).timeMs, model.nowMs());
    std::printf("Rendering the last hour (%lld sweeps) at %dx%d: %.1f ms (the companion's "
                "render, reading included, has %.0f ms)\n",
                static_cast<long long>(model.history().size()), picture.width(), picture.height(),
                timer.nsecsElapsed() / 1e6, kRenderTargetMs);
    return 0;
}
