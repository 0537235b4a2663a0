// Cost of the analysis picture while the line runs at full rate, per sweep and for each
// span: adding the sweep (waterfall, holds, clock) and repainting a 1000x700 picture, either
// what the sweep changed (as the window's update(region) does) or the whole picture (the
// window uncovered). A bare copy of a whole 1000x700 image, measured in the same rounds, shows
// what any full repaint costs on this machine at this moment. Then the time to render an
// hour's recording as the companion does. Prints figures; asserts nothing.

#include "AnalysisPicture.h"
#include "SweepSequence.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr QSize kWindowPicture(1000, 700);
constexpr qsizetype kHourOfSweeps = 54000;
constexpr int kRounds = 15;
constexpr int kSweepsPerRound = 100;
constexpr double kTargetUs = 500.0; // per sweep, with at most one repaint per sweep
constexpr double kRenderTargetMs = 2000.0;

// An hour or more of sweeps, seen through a window that slides as the history's ring does.
class SlidingSweeps : public SweepSequence {
public:
    explicit SlidingSweeps(std::vector<Sweep> sweeps) : m_sweeps(std::move(sweeps)) {}

    qsizetype size() const override { return m_end - m_begin; }
    const Sweep& at(qsizetype index) const override
    {
        return m_sweeps[std::size_t(m_begin + index)];
    }

    void showFirst(qsizetype count)
    {
        m_begin = 0;
        m_end = count;
    }
    const Sweep& advance()
    {
        ++m_end;
        if (size() > kHourOfSweeps)
            ++m_begin;
        return m_sweeps[std::size_t(m_end - 1)];
    }

private:
    std::vector<Sweep> m_sweeps;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
};

// A noise floor, a busy Wi-Fi network on channels 27 to 47 and a hopper that lands on one
// channel per sweep now and then: enough change that every row differs.
std::vector<Sweep> scene(qsizetype count)
{
    QRandomGenerator random(2026);
    std::vector<Sweep> sweeps(static_cast<std::size_t>(count));
    const qint64 start = 1797516000000; // 2026-12-17 14:00 UTC
    for (qsizetype i = 0; i < count; ++i) {
        Sweep& sweep = sweeps[std::size_t(i)];
        sweep.timeMs = start + i * 1000 / 15;
        for (int k = kFirstChannel; k <= kLastChannel; ++k) {
            const bool wifi = k >= 27 && k <= 47 && (i / 40) % 3 != 0;
            sweep.setLevel(k, wifi ? 12 + random.bounded(8) : 3 + random.bounded(4));
        }
        if (i % 7 == 0)
            sweep.setLevel(1 + random.bounded(80), 20 + random.bounded(12));
    }
    return sweeps;
}

// The traces as the window keeps them: the current frame, holds that run on from sweep to
// sweep (the mean here in levels, which draws the same) and the threshold.
class RunningTraces {
public:
    RunningTraces()
    {
        m_traces.threshold = 17;
        m_traces.shown = TraceKind::Current | TraceKind::MaxHold | TraceKind::MinHold |
                         TraceKind::Mean | TraceKind::Threshold;
    }

    const TraceSet& add(const Sweep& sweep)
    {
        ++m_count;
        m_traces.current = traceOf(sweep);
        for (std::size_t c = 0; c < m_traces.current.size(); ++c) {
            const double level = m_traces.current[c].value_or(0);
            m_traces.maxHold[c] = std::max(m_traces.maxHold[c].value_or(level), level);
            m_traces.minHold[c] = std::min(m_traces.minHold[c].value_or(level), level);
            const double mean = m_traces.mean[c].value_or(level);
            m_traces.mean[c] = mean + (level - mean) / double(m_count);
        }
        return m_traces;
    }

private:
    TraceSet m_traces;
    qint64 m_count = 0;
};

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

void measureSpan(const char* name, qint64 spanMs, SlidingSweeps& sweeps)
{
    sweeps.showFirst(kHourOfSweeps);
    AnalysisPicture picture;
    picture.setSize(kWindowPicture);
    picture.setSpan(sweepsInSpan(spanMs));
    picture.setSource(&sweeps);
    QImage window(kWindowPicture, QImage::Format_RGB32);

    RunningTraces traces;
    for (qsizetype i = 0; i < sweeps.size(); ++i)
        traces.add(sweeps.at(i));
    const QImage copySource = picture.toImage();
    std::vector<double> addUs;
    std::vector<double> changedUs;
    std::vector<double> wholeUs;
    std::vector<double> copyUs;
    QElapsedTimer timer;
    // Rounds alternate the two kinds of repaint so that both see the same load.
    for (int round = 0; round < kRounds; ++round) {
        const bool whole = round % 2 == 1;
        for (int i = 0; i < kSweepsPerRound; ++i) {
            const Sweep& sweep = sweeps.advance();
            timer.start();
            picture.addSweep(sweep);
            picture.setTraces(traces.add(sweep));
            const QRegion changed = picture.takeChangedRegion();
            addUs.push_back(timer.nsecsElapsed() / 1000.0);
            QPainter painter(&window);
            if (!whole)
                painter.setClipRegion(changed); // as a widget's update(region) would
            picture.paint(painter, window.rect());
            painter.end();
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SlidingSweeps sweeps(scene(kHourOfSweeps + kRounds * kSweepsPerRound * 3));

    std::printf("Per sweep at %dx%d, in us (median, 90th percentile; target %.0f us):\n"
                "span    add + changed part | add + whole picture |   add alone       | "
                "bare copy\n",
                kWindowPicture.width(), kWindowPicture.height(), kTargetUs);
    measureSpan("1 min", 60 * 1000, sweeps);
    measureSpan("10 min", 10 * 60 * 1000, sweeps);
    measureSpan("1 h", 60 * 60 * 1000, sweeps);

    sweeps.showFirst(kHourOfSweeps);
    RunningTraces traces;
    for (qsizetype i = 0; i < sweeps.size(); ++i)
        traces.add(sweeps.at(i));
    QElapsedTimer timer;
    timer.start();
    const QImage picture = renderAnalysisPicture(sweeps, traces.add(sweeps.at(0)));
    std::printf("Rendering an hour (%lld sweeps) at %dx%d: %.1f ms (the companion's target: "
                "%.0f ms for the whole command)\n",
                static_cast<long long>(sweeps.size()), picture.width(), picture.height(),
                timer.nsecsElapsed() / 1e6, kRenderTargetMs);
    return 0;
}
