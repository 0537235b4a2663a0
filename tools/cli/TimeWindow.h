#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <limits>
#include <optional>

// One end of the --from/--to window as the user wrote it: a local date and time
// ("2026-12-17T14:05", "2026-12-17 14:05:30") or a time of day alone ("14:05", "14:05:30").
struct TimeBound {
    std::optional<qint64> momentMs; // a date was written: ms since the epoch
    QTime timeOfDay;                // no date: placed on the recording's time line
    qint64 precisionMs = 0;         // of a time of day: a minute or a second, as written
};

std::optional<TimeBound> readTimeBound(const QString& text);

// The part of a recording the statistics cover: from `from` included to `to` excluded, each
// end open when not given. A time of day stands for its first coming in the recording: at
// or after the minute (or second) of the first sweep, and for `to`, after `from`. So an
// overnight recording from 22:00 takes "--from 02:00 --to 04:00" on the next morning.
class TimeWindow {
public:
    TimeWindow(std::optional<TimeBound> from, std::optional<TimeBound> to)
        : m_from(std::move(from)), m_to(std::move(to))
    {
    }

    // Places the times of day; call with the first sweep's time before contains().
    void anchor(qint64 firstSweepMs);
    bool contains(qint64 timeMs) const { return timeMs >= m_fromMs && timeMs < m_toMs; }
    // Nothing can fall inside: `to` is not after `from`.
    bool isEmpty() const { return m_fromMs >= m_toMs; }

    bool hasFrom() const { return m_from.has_value(); }
    bool hasTo() const { return m_to.has_value(); }
    qint64 fromMs() const { return m_fromMs; }
    qint64 toMs() const { return m_toMs; }

private:
    std::optional<TimeBound> m_from;
    std::optional<TimeBound> m_to;
    qint64 m_fromMs = std::numeric_limits<qint64>::min();
    qint64 m_toMs = std::numeric_limits<qint64>::max();
};
