#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include <optional>

// Places the stamps of one log on a time line, in the local time the program wrote them
// in: a stamp with a date on that date; one without on the day of the stamp before, moved
// on by a day when the time of day goes back by more than 12 hours (midnight passed).
class LogClock {
public:
    // The day of time-only stamps that come before any dated one.
    explicit LogClock(QDate firstDay) : m_day(firstDay) {}

    // Nothing when the stamp holds no readable time (see parseLogStamp()).
    std::optional<QDateTime> place(const QByteArray& stamp);

private:
    QDate m_day;
    QTime m_previousTime;
};
