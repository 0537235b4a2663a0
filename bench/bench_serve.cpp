// The exporter (`morvelandike-cli serve`) as a Raspberry Pi class computer runs it beside a
// board. Prints, asserts nothing:
//  - at the line's full rate in real time (the simulator at --rate max, about 15.4 frames/s)
//    for SECONDS: the exporter's CPU as a share of one core and per frame, and its resident
//    memory at the start and the end (the exporter gathers the line's bytes and takes them
//    in five times a second); then `record` on the same line for as long, which takes each
//    frame at once: reading the line woken as its bytes trickle in;
//  - an hour of frames at the line's rate (55,440) written into a pseudo-terminal as fast as
//    the exporter takes them, with a scrape every 1,000 frames: its resident memory after
//    each tenth of the hour (flat is the goal) and its CPU per frame. The hour goes by in
//    seconds, so the 60 s occupancy window then holds far more frames than it ever does
//    live: the memory is an upper bound;
//  - scrapes of /metrics in a row over one connection, after that hour: median, 99th
//    percentile and longest, as a scraper waits for them; and the exposition built alone.
//
// bench_serve [SECONDS]   (default 60)

#include "BoardMetrics.h"
#include "ExporterProcess.h"
#include "FrameGenerator.h"
#include "Measures.h"
#include "PtyBoard.h"
#include "RuleSyntax.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

inline constexpr int kDefaultSeconds = 60;
inline constexpr int kFramesPerHour = 55440; // 15.4 a second
inline constexpr int kScrapeEvery = 1000;    // frames
inline constexpr int kScrapes = 500;
inline constexpr int kWaitMs = 20000;

// The exporter started on a line, with two rules at work.
class Exporter {
public:
    explicit Exporter(const QString& line)
        : m_process(
              QStringLiteral(MORV_CLI_EXE),
              {line, "--rule", "wifi-6 occupancy >= 30% for 60s", "--rule", "no-frames for 10s"}),
          m_metrics(m_process.url())
    {
    }

    bool isListening() const { return !m_metrics.isEmpty(); }
    qint64 pid() { return m_process.process().processId(); }
    const QUrl& metrics() const { return m_metrics; }

private:
    ExporterProcess m_process;
    QUrl m_metrics;
};

// Scrapes over one kept connection, as Prometheus does.
class Scraper {
public:
    explicit Scraper(QUrl url) : m_url(std::move(url)) {}

    QByteArray scrape()
    {
        QNetworkReply* reply = m_network.get(QNetworkRequest(m_url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }
    qint64 frames()
    {
        static const QRegularExpression total("\nmorvelandike_frames_total (\\d+)\n");
        return total.match(QString::fromUtf8(scrape())).captured(1).toLongLong();
    }

private:
    QUrl m_url;
    QNetworkAccessManager m_network;
};

// The simulator at the line's full rate, on a line in its own folder.
class SimulatorAtLineRate {
public:
    SimulatorAtLineRate() : m_line(m_folder.filePath("board-line"))
    {
        m_board.start(QStringLiteral(MORV_BOARD_EXE), {"--link", m_line, "--rate", "max"});
        m_ready = waitForFile(m_line, kWaitMs);
    }
    ~SimulatorAtLineRate()
    {
        m_board.terminate();
        m_board.waitForFinished(kWaitMs);
    }
    bool isReady() const { return m_ready; }
    const QString& line() const { return m_line; }

private:
    QTemporaryDir m_folder;
    QString m_line;
    QProcess m_board;
    bool m_ready = false;
};

void atTheLineRate(int seconds)
{
    SimulatorAtLineRate board;
    if (!board.isReady()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return;
    }
    Exporter exporter(board.line());
    if (!exporter.isListening()) {
        std::fprintf(stderr, "the exporter did not start\n");
        return;
    }
    Scraper scraper(exporter.metrics());
    runFor(2000);
    const qint64 framesBefore = scraper.frames();
    const double cpuBefore = cpuSeconds(exporter.pid());
    const double residentBefore = residentMiB(exporter.pid());
    QElapsedTimer clock;
    clock.start();
    // Scraped every 15 s, as Prometheus does by default.
    for (int s = 0; s < seconds; s += 15) {
        runFor(std::min(15, seconds - s) * 1000);
        scraper.scrape();
    }
    const double elapsed = clock.elapsed() / 1000.0;
    const double cpu = cpuSeconds(exporter.pid()) - cpuBefore;
    const qint64 frames = scraper.frames() - framesBefore;
    std::printf("line rate, %.0f s: serve took %lld frames (%.1f/s), CPU %.2f %% of a core, "
                "%.0f us a frame; resident %.1f MiB, then %.1f MiB\n",
                elapsed, frames, frames / elapsed, 100.0 * cpu / elapsed,
                frames > 0 ? 1e6 * cpu / double(frames) : 0.0, residentBefore,
                residentMiB(exporter.pid()));
}

// `record` on the same line, its rows dropped: what reading the serial line costs when each
// frame is taken at once, the event loop woken as the bytes trickle in.
void readingTheLineAlone(int seconds)
{
    SimulatorAtLineRate board;
    if (!board.isReady())
        return;
    QProcess record;
    record.setStandardOutputFile(QProcess::nullDevice());
    record.start(QStringLiteral(MORV_CLI_EXE), {"record", board.line()});
    record.waitForStarted();
    runFor(2000);
    const double cpuBefore = cpuSeconds(record.processId());
    QElapsedTimer clock;
    clock.start();
    runFor(seconds * 1000);
    const double cpu = cpuSeconds(record.processId()) - cpuBefore;
    std::printf("  beside it, record taking each frame at once on the same line: CPU %.2f %% of a "
                "core\n",
                100.0 * cpu / (clock.elapsed() / 1000.0));
    record.terminate();
    record.waitForFinished(kWaitMs);
}

void anHourThenScrapes()
{
    QTemporaryDir folder;
    PtyBoard board(folder.filePath("board-line"));
    if (!board.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return;
    }
    Exporter exporter(board.linkPath());
    if (!exporter.isListening()) {
        std::fprintf(stderr, "the exporter did not start\n");
        return;
    }
    Scraper scraper(exporter.metrics());
    FrameGenerator frames(2401, LineEnd::CrLf);
    const double cpuBefore = cpuSeconds(exporter.pid());
    QElapsedTimer clock;
    clock.start();
    std::printf("an hour of frames, resident memory (MiB) each tenth:");
    for (int sent = 0; sent < kFramesPerHour;) {
        QByteArray batch;
        for (int i = 0; i < kScrapeEvery && sent < kFramesPerHour; ++i, ++sent)
            batch += frames.next();
        board.send(batch);
        scraper.scrape();
        if (sent % (kFramesPerHour / 10) < kScrapeEvery)
            std::printf(" %.1f", residentMiB(exporter.pid()));
    }
    waitFor([&] { return scraper.frames() >= kFramesPerHour; }, kWaitMs);
    const double cpu = cpuSeconds(exporter.pid()) - cpuBefore;
    std::printf("\n  in %.1f s, %lld frames taken, %.1f us CPU a frame (scrapes included); peak "
                "resident %.1f MiB\n",
                clock.elapsed() / 1000.0, scraper.frames(), 1e6 * cpu / kFramesPerHour,
                residentMiB(exporter.pid(), "VmHWM:"));

    QList<double> waits;
    for (int i = 0; i < kScrapes; ++i) {
        QElapsedTimer scrape;
        scrape.start();
        scraper.scrape();
        waits.append(scrape.nsecsElapsed() / 1e6);
    }
    std::sort(waits.begin(), waits.end());
    std::printf("scrape of /metrics, %d in a row: median %.2f ms, 99th percentile %.2f ms, "
                "longest %.2f ms\n",
                kScrapes, waits.at(kScrapes / 2), waits.at(kScrapes * 99 / 100), waits.last());
}

// The exposition alone, in this process: what a scrape costs the exporter before HTTP.
void buildingTheExposition()
{
    BoardMetrics metrics(17, {*readRule("wifi-6 occupancy >= 30% for 60s").rule,
                              *readRule("no-frames for 10s").rule});
    FrameGenerator frames(2401, LineEnd::CrLf);
    const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 924; ++i) { // the last 60 s at the line's rate
        QByteArray line = frames.next();
        line.chop(2);
        metrics.addFrame(sweepFromFrameLine(line, startMs + i * 65), false);
    }
    QElapsedTimer clock;
    clock.start();
    qsizetype bytes = 0;
    for (int i = 0; i < kScrapes; ++i)
        bytes += metrics.scrape(startMs + 60000).size();
    std::printf("  the exposition alone (%lld bytes): %.0f us to build\n", qint64(bytes / kScrapes),
                clock.nsecsElapsed() / 1e3 / kScrapes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : kDefaultSeconds;
    atTheLineRate(seconds);
    readingTheLineAlone(seconds);
    anHourThenScrapes();
    buildingTheExposition();
    return 0;
}
