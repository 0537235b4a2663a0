/*
 * Reads CPU time, context switches and memory from the kernel, and waits by running nested event
 * loops. Nothing is kept between calls, so a caller gets a cost by subtracting two readings.
 * waitForFile polls through waitFor, which sleeps in slices of runFor.
 */
#include "Measures.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

// Not getrusage: its figures may move in whole clock ticks, as long as a frame takes.
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long voluntaryWaits()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

namespace {

// A memory figure of a /proc/.../status file, in MiB.
double statusMiB(const QString& path, const char* field)
{
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The field needs its colon, as this matches a prefix: "VmRSS:   2048 kB" gives 2048 /
        // 1024 = 2 MiB.
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toDouble() /
                   1024.0;
    }
    return -1;
}

} // namespace

double residentMiB(const char* field)
{
    return statusMiB(QStringLiteral("/proc/self/status"), field);
}

double residentMiB(qint64 pid, const char* field)
{
    return statusMiB(QStringLiteral("/proc/%1/status").arg(pid), field);
}

double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // After the command's name in brackets: state, then 10 fields, then utime and stime.
    const QByteArray line = stat.readAll();
    // The name may itself hold spaces or brackets, hence the last bracket; state then lands at
    // index 0, utime at 11, stime at 12.
    const QByteArrayList fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields.at(11).toDouble() + fields.at(12).toDouble();
    // At 100 ticks a second, 250 ticks make 2.5 s.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        runFor(20);
    // Asked again, since it may have come true during the last slice.
    return condition();
}

bool waitForFile(const QString& path, int milliseconds)
{
    // Existence only: the file may still be empty.
    return waitFor([&] { return QFileInfo::exists(path); }, milliseconds);
}
