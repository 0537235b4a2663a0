/*
 * Dates log stamps in the order they are given, carrying the day and time of the previous one.
 */
#include "LogClock.h"

#include "LogStamp.h"

namespace {

inline constexpr int kHalfDayMs = 12 * 3600 * 1000;

} // namespace

std::optional<QDateTime> LogClock::place(const QByteArray& stamp)
{
    const std::optional<LogStamp> read = parseLogStamp(stamp);
    if (!read)
        return std::nullopt;
    // From 23:59:58 to 00:00:03 the time goes back by 23:59:55, so the day advances; a small step
    // back keeps the day.
    if (read->date)
        m_day = *read->date;
    else if (m_previousTime.isValid() && read->time.msecsTo(m_previousTime) > kHalfDayMs)
        m_day = m_day.addDays(1);
    m_previousTime = read->time;
    return QDateTime(m_day, read->time);
}
