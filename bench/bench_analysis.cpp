// What the analysis costs with no window: the memory of an hour of history, the time per
// sweep of everything kept live (history, holds, span statistics, sources), the work of one
// repaint's queries, reading a one-hour raw log beside a bare read of the same file, and the
// resident memory while a large log streams through. Prints figures; asserts nothing.
//
// bench_analysis [LARGE_LOG_MB]   (default 1024; 0 leaves the large log out)

#include "AnalysisModel.h"
#include "Measures.h"
#include "SweepFileReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

inline constexpr int kSweepsPerHour = 54000;
inline constexpr qint64 kSweepMs = 1000 * 3600 / kSweepsPerHour;   // 15 a second
inline constexpr qint64 kTickMs = 150;                             // the program's receive tick
inline constexpr qint64 kLineBytesPerTick = 3840 * kTickMs / 1000; // 38400 bit/s, 8N1
inline constexpr int kMeasuredSweeps = 200000;
inline constexpr int kRepaints = 2000;
inline constexpr double kMiB = 1024.0 * 1024.0;

// Where results go that nothing else reads, so that the work is not optimised away.
volatile double g_sink = 0;

// A busy band: a noise floor, a Wi-Fi network on channel 6 in bursts, a hopper, a carrier.
class BusyBand {
public:
    QByteArray nextFrame()
    {
        std::array<int, kLastChannel + 1> levels{};
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            levels[std::size_t(k)] = m_random.bounded(3, 8);
        if (m_random.bounded(100) < 60) {
            for (int k = 27; k <= 47; ++k)
                levels[std::size_t(k)] = m_random.bounded(18, 28);
        }
        for (int n = m_random.bounded(1, 4); n > 0; --n)
            levels[std::size_t(m_random.bounded(1, 81))] = m_random.bounded(18, 23);
        levels[60] = levels[61] = 25;
        QByteArray frame = "nbr:1-80";
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            frame += ';' + QByteArray::number(levels[std::size_t(k)]).rightJustified(2, '0');
        return frame + "\r\n";
    }

private:
    QRandomGenerator m_random{20261217};
};

// The raw log of `hours` at line rate, as the program writes it: a record every receive
// tick, holding the bytes that came in it, frames cut wherever the tick fell.
qint64 writeRawLog(const QString& path, double hours)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    BusyBand band;
    const QLocale locale(QLocale::French, QLocale::France);
    QDateTime clock(QDate(2026, 12, 17), QTime(14, 0));
    const qint64 endMs = clock.toMSecsSinceEpoch() + qint64(hours * 3600 * 1000);
    QByteArray line;
    qint64 frames = 0;
    QByteArray out;
    for (; clock.toMSecsSinceEpoch() < endMs; clock = clock.addMSecs(kTickMs)) {
        while (line.size() < kLineBytesPerTick) {
            line += band.nextFrame();
            ++frames;
        }
        const QByteArray stamp =
            locale.toString(clock, QStringLiteral("dd/MM/yyyyHH:mm:ss")).toLatin1();
        out += stamp + "\r\n\r\n" + line.left(kLineBytesPerTick) + "\r\n\r\n\r\n";
        line.remove(0, kLineBytesPerTick);
        if (out.size() > (4 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
    return frames;
}

void historyMemory()
{
    SweepHistory history;
    for (int i = 0; i < kSweepsPerHour; ++i)
        history.append(Sweep());
    std::printf("history: %d sweeps in %.2f MiB (%zu bytes a sweep; full ring of %lld: %.2f MiB)\n",
                kSweepsPerHour, history.memoryBytes() / kMiB, sizeof(Sweep),
                qlonglong(SweepHistory::kCapacity),
                SweepHistory::kCapacity * double(sizeof(Sweep)) / kMiB);
}

void liveCost()
{
    BusyBand band;
    QList<QByteArray> frames;
    for (int i = 0; i < 4096; ++i)
        frames.append(band.nextFrame().chopped(1));
    AnalysisModel model;
    model.setSpan(SpanChoice::OneHour); // the most sweeps entering and leaving the span
    qint64 timeMs = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < SweepHistory::kCapacity; ++i)
        model.addFrameLine(frames[i % frames.size()], timeMs += kSweepMs);

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kMeasuredSweeps; ++i)
        model.addFrameLine(frames[i % frames.size()], timeMs += kSweepMs);
    const double perSweepMs = timer.nsecsElapsed() / 1e6 / kMeasuredSweeps;

    timer.restart();
    for (int i = 0; i < kMeasuredSweeps; ++i)
        (void)sweepFromFrameLine(frames[i % frames.size()], timeMs);
    const double readingMs = timer.nsecsElapsed() / 1e6 / kMeasuredSweeps;
    std::printf("live: %.4f ms a sweep with a full hour kept (target 0.05), of which "
                "%.4f ms reading the frame line\n",
                perSweepMs, readingMs);

    // What a refresh asks: the holds and span traces, the band table and the sources.
    double sink = 0;
    timer.restart();
    for (int r = 0; r < kRepaints; ++r) {
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            sink += model.holds().channel(k, model.threshold()).meanDbm.value_or(0) +
                    model.spanStatistics().channel(k, model.threshold()).meanDbm.value_or(0);
        for (std::size_t b = 0; b < allBands().size(); ++b)
            sink += model.spanStatistics().band(b, model.threshold()).meanDbm.value_or(0);
        sink += double(model.spanStatistics().quietestWifi(model.threshold()).value_or(0));
        sink += double(model.sourcesInSpan().size());
    }
    g_sink = sink;
    std::printf("repaint queries: %.3f ms each (holds, span, band table, quietest, sources)\n",
                timer.nsecsElapsed() / 1e6 / kRepaints);

    timer.restart();
    model.setThreshold(18);
    const qsizetype sources = model.sources().size();
    std::printf("threshold moved: sources found again in %lld sweeps in %.1f ms (%lld sources)\n",
                qlonglong(model.history().size()), timer.nsecsElapsed() / 1e6, qlonglong(sources));
}

struct Reading {
    double seconds = 0;
    qint64 sweeps = 0;
    double peakMiB = 0;
};

Reading readSweeps(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    SweepFileReader reader;
    Reading reading;
    if (!reader.open(path)) {
        std::printf("%s\n", qPrintable(reader.error()));
        return reading;
    }
    for (Sweep sweep; reader.next(sweep);)
        ++reading.sweeps;
    reading.seconds = timer.nsecsElapsed() / 1e9;
    reading.peakMiB = residentMiB("VmHWM:");
    return reading;
}

double bareRead(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 sum = 0;
    for (QByteArray chunk; !(chunk = file.read(SweepFileReader::kChunkBytes)).isEmpty();)
        sum += chunk.back();
    g_sink = double(sum);
    return timer.nsecsElapsed() / 1e9;
}

void logReading(const QString& folder)
{
    const QString path = folder + QStringLiteral("/hour.txt");
    const qint64 frames = writeRawLog(path, 1.0);
    const double size = QFileInfo(path).size() / kMiB;
    bareRead(path); // both read from the page cache
    const double bare = bareRead(path);
    const Reading reading = readSweeps(path);
    std::printf("one-hour raw log: %lld frames, %.1f MiB: read in %.3f s (target 1 s), "
                "%lld sweeps; bare read %.3f s\n",
                qlonglong(frames), size, reading.seconds, qlonglong(reading.sweeps), bare);
}

void largeLog(const QString& folder, int megabytes)
{
    const QString path = folder + QStringLiteral("/large.txt");
    const QString hour = folder + QStringLiteral("/hour.txt");
    QFile source(hour);
    QFile large(path);
    if (!source.open(QIODevice::ReadOnly) || !large.open(QIODevice::WriteOnly))
        return;
    const QByteArray oneHour = source.readAll();
    while (large.size() < qint64(megabytes) * 1024 * 1024 && large.write(oneHour) > 0) {
    }
    large.close();
    const double before = residentMiB("VmRSS:");
    const Reading reading = readSweeps(path);
    std::printf("large raw log: %.0f MiB read in %.1f s, %lld sweeps; resident %.1f MiB before, "
                "peak %.1f MiB (target under 100)\n",
                QFileInfo(path).size() / kMiB, reading.seconds, qlonglong(reading.sweeps), before,
                reading.peakMiB);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int largeMegabytes = argc > 1 ? QByteArray(argv[1]).toInt() : 1024;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    historyMemory();
    logReading(folder.path());
    if (largeMegabytes > 0)
        largeLog(folder.path(), largeMegabytes);
    liveCost(); // last: its hour of history would count in the resident figures
    return 0;
}
