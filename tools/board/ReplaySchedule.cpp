/*
 * Computes playing times in two passes: the stamps are first put on a time line that never goes
 * back, then each run of equal times is spread out and shifted so that the first record plays at
 * 0.
 */
#include "ReplaySchedule.h"

#include "LogClock.h"

#include <algorithm>

namespace {

inline constexpr qint64 kMsPerSecond = 1000;

// The stamps on one time line, in ms, never going back, gaps cut.
QList<qint64> stampTimes(const QList<LogRecord>& records)
{
    QList<qint64> times;
    LogClock clock(QDate(2000, 1, 1)); // for times without a date
    for (const LogRecord& record : records) {
        const auto placed = clock.place(record.stamp);
        if (!placed) {
            times.append(times.isEmpty() ? 0 : times.last());
            continue;
        }
        qint64 time = placed->toMSecsSinceEpoch();
        if (!times.isEmpty())
            time = std::clamp(time, times.last(), times.last() + kLongestReplayGapMs);
        times.append(time);
    }
    return times;
}

} // namespace

QList<qint64> replayTimesMs(const QList<LogRecord>& records)
{
    const QList<qint64> stamps = stampTimes(records);
    QList<qint64> times;
    times.reserve(stamps.size());
    for (qsizetype first = 0; first < stamps.size();) {
        qsizetype end = first;
        while (end < stamps.size() && stamps[end] == stamps[first])
            ++end;
        // The last run has no stamp after it and gets a full second.
        const qint64 nextStamp = end < stamps.size() ? stamps[end] : stamps[first] + kMsPerSecond;
        const qint64 span = std::min(kMsPerSecond, nextStamp - stamps[first]);
        // Four records at 5000 ms, with the next stamp at 6000 or later, play at 5000, 5250, 5500
        // and 5750 if the first stamp is 0.
        for (qsizetype i = first; i < end; ++i)
            times.append(stamps[first] - stamps.front() + span * (i - first) / (end - first));
        first = end;
    }
    return times;
}
