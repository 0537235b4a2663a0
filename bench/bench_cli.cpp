// The command-line companion on a one-hour raw log written the way the program writes it
// (54,000 frames at the line's full rate, split across 150 ms receive ticks, about 14 MB):
// the time of `stats`, beside the time of a bare read of the same file, and of `render`,
// with each run's peak resident memory. With --gigabyte, `stats` and `render` also read a log
// of about 1 GB (the hour over and over), to show that their memory stays bounded. Prints
// figures, asserts nothing.
//
// bench_cli [--gigabyte]

#include "LogRecord.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

inline constexpr int kFramesPerHour = 54000;
inline constexpr int kTickMs = 150;
inline constexpr int kLineBytesPerSecond = 3840; // 38400 bit/s, 10 bits a byte
inline constexpr int kBytesPerTick = kLineBytesPerSecond * kTickMs / 1000;
inline constexpr qint64 kGigabyte = 1024LL * 1024 * 1024;
inline constexpr double kMiB = 1024.0 * 1024.0;

// The frames of an hour as the board sends them: a Wi-Fi hump on a noisy floor.
QByteArray framesOfAnHour()
{
    QRandomGenerator random(2401);
    QByteArray stream;
    for (int f = 0; f < kFramesPerHour; ++f) {
        stream += "nbr:1-80";
        for (int k = 1; k <= 80; ++k) {
            const int hump = k >= 27 && k <= 47 ? 12 : 0;
            const int level = qMin(31, hump + int(random.bounded(8)));
            stream += ';' + QByteArray::number(level).rightJustified(2, '0');
        }
        stream += "\r\n";
    }
    return stream;
}

// Appends the stream as receive ticks of a raw log from `start` on; returns the time after.
QDateTime appendAsLog(QFile& log, const QByteArray& stream, QDateTime start)
{
    for (qsizetype at = 0; at < stream.size(); at += kBytesPerTick) {
        log.write(logRecord(start, stream.mid(at, kBytesPerTick), QLocale(QLocale::French)));
        start = start.addMSecs(kTickMs);
    }
    return start;
}

struct Measure {
    double seconds = 0;
    double peakMiB = 0;
    int status = -1;
};

// Runs a program to its end, its output dropped; its own peak memory, not ours.
Measure runMeasured(const QStringList& arguments)
{
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    Measure measure;
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        measure.seconds = clock.nsecsElapsed() / 1e9;
        measure.peakMiB = usage.ru_maxrss / 1024.0; // kB on Linux
        measure.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return measure;
}

double bareReadSeconds(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    while (!file.read(1024 * 1024).isEmpty()) {
    }
    return clock.nsecsElapsed() / 1e9;
}

void print(const char* what, const Measure& measure, const char* target)
{
    std::printf("%-34s %7.3f s  %7.1f MiB peak  (exit %d; target %s)\n", what, measure.seconds,
                measure.peakMiB, measure.status, target);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool gigabyte = argc > 1 && QByteArray(argv[1]) == "--gigabyte";
    const QString cli = QStringLiteral(MORV_CLI_EXE);
    QTemporaryDir dir;
    const QString hourLog = dir.filePath(QStringLiteral("hour.txt"));
    const QByteArray hour = framesOfAnHour();
    const QDateTime start(QDate(2026, 12, 17), QTime(22, 0));
    {
        QFile log(hourLog);
        log.open(QIODevice::WriteOnly);
        appendAsLog(log, hour, start);
    }
    std::printf("one-hour raw log: %d frames, %.1f MiB\n", kFramesPerHour,
                QFileInfo(hourLog).size() / kMiB);

    bareReadSeconds(hourLog); // the same cache for every run
    std::printf("%-34s %7.3f s\n", "bare read, 1 MiB chunks", bareReadSeconds(hourLog));
    print("stats --csv", runMeasured({cli, "stats", hourLog, "--csv"}), "< 1 s");
    print("stats --bands", runMeasured({cli, "stats", hourLog, "--bands"}), "< 1 s");
    print("render 1200x800",
          runMeasured({cli, "render", hourLog, "-o", dir.filePath(QStringLiteral("hour.png"))}),
          "< 2 s");

    if (gigabyte) {
        const QString bigLog = dir.filePath(QStringLiteral("big.txt"));
        QFile log(bigLog);
        log.open(QIODevice::WriteOnly);
        for (QDateTime at = start; log.size() < kGigabyte;)
            at = appendAsLog(log, hour, at);
        log.close();
        std::printf("big raw log: %.1f MiB\n", QFileInfo(bigLog).size() / kMiB);
        std::printf("%-34s %7.3f s\n", "bare read, 1 MiB chunks", bareReadSeconds(bigLog));
        print("stats --csv", runMeasured({cli, "stats", bigLog, "--csv"}), "< 100 MB resident");
        print("render 1200x800",
              runMeasured({cli, "render", bigLog, "-o", dir.filePath(QStringLiteral("big.png"))}),
              "bounded memory");
    }
    return 0;
}
