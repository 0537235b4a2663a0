/*
 * Reads the ends of a window, then places them on a recording's time line. readTimeBound() gives
 * either a full moment or a time of day with its precision; anchor() turns the second kind into
 * milliseconds, `from` first because the search for `to` starts from its result.
 */
#include "TimeWindow.h"

namespace {

inline constexpr qint64 kMinuteMs = 60 * 1000;
inline constexpr qint64 kSecondMs = 1000;

// The first moment at or after `earliestMs`, to the bound's precision, that shows its time
// of day on the local clock.
qint64 firstComing(const TimeBound& bound, qint64 earliestMs)
{
    // With a first sweep at 22:00:45 and a bound of 22:00, rounding down to 22:00:00 keeps that
    // evening's 22:00; otherwise the bound would move to the next day.
    const qint64 floorMs = earliestMs - earliestMs % bound.precisionMs;
    QDate day = QDateTime::fromMSecsSinceEpoch(floorMs).date();
    qint64 moment = QDateTime(day, bound.timeOfDay).toMSecsSinceEpoch();
    if (moment < floorMs)
        moment = QDateTime(day.addDays(1), bound.timeOfDay).toMSecsSinceEpoch();
    return moment;
}

} // namespace

std::optional<TimeBound> readTimeBound(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const QTime time = QTime::fromString(trimmed, QStringLiteral("H:mm:ss")); time.isValid())
        return TimeBound{std::nullopt, time, kSecondMs};
    if (const QTime time = QTime::fromString(trimmed, QStringLiteral("H:mm")); time.isValid())
        return TimeBound{std::nullopt, time, kMinuteMs};
    QString iso = trimmed;
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' '))
        iso[10] = QLatin1Char('T'); // the way people and many tools write it
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // A date alone is valid ISO and would be read as midnight, so the T is required.
    if (!moment.isValid() || !iso.contains(QLatin1Char('T')))
        return std::nullopt;
    return TimeBound{moment.toMSecsSinceEpoch(), QTime(), 0};
}

void TimeWindow::anchor(qint64 firstSweepMs)
{
    if (m_from)
        m_fromMs = m_from->momentMs ? *m_from->momentMs : firstComing(*m_from, firstSweepMs);
    if (m_to) {
        const qint64 earliest = m_from ? m_fromMs + 1 : firstSweepMs;
        m_toMs = m_to->momentMs ? *m_to->momentMs : firstComing(*m_to, earliest);
    }
}
