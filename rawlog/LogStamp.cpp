/*
 * Finds the first colon, takes the hour from the digits before it, and tries to read what stands
 * to the left as a date. parseLogStamp tests a two-digit hour, then a one-digit hour; parseTime
 * and parseDate return nothing for a split that makes no sense, which moves the search on.
 */
#include "LogStamp.h"

#include <QRegularExpression>
#include <QString>

namespace {

inline constexpr int kHoursPerHalfDay = 12;

std::optional<QTime> parseTime(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?(?:[.,](\d{1,3}))?\s*(?:([AaPp])\.?[Mm]\.?)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString rest = text.mid(match.capturedEnd());
    // A digit left over means that a field was too long: "12:345" matches as 12:34 and leaves "5",
    // so it is refused.
    if (!rest.isEmpty() && rest.front().isDigit())
        return std::nullopt;
    int hour = match.captured(1).toInt();
    const QString halfDay = match.captured(5).toLower();
    if (!halfDay.isEmpty()) {
        if (hour < 1 || hour > kHoursPerHalfDay)
            return std::nullopt;
        // The remainder turns hour 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12
        // PM gives 12 and 3 PM gives 15.
        hour = hour % kHoursPerHalfDay + (halfDay == QLatin1String("p") ? kHoursPerHalfDay : 0);
    }
    const QString fraction = match.captured(4);
    // The fraction is padded on the right because its digits are decimal places: ".5" becomes
    // "500", half a second, not 5 ms.
    const int milliseconds = fraction.isEmpty() ? 0 : fraction.leftJustified(3, '0').toInt();
    const QTime time(hour, match.captured(2).toInt(), match.captured(3).toInt(), milliseconds);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    return digits.size() == 2 ? 2000 + year : year;
}

std::optional<QDate> parseDate(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{1,4})\s*[./-]\s*(\d{1,2})\s*[./-]\s*(\d{1,4})$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString first = match.captured(1);
    const int middle = match.captured(2).toInt();
    const QString last = match.captured(3);
    QDate date;
    if (first.size() == 4 && last.size() <= 2) {
        date = QDate(first.toInt(), middle, last.toInt());
    } else if (first.size() <= 2 && (last.size() == 2 || last.size() == 4)) {
        date = QDate(fullYear(last), middle, first.toInt());
        // "12/17/2026" fails as day 12 of month 17, so the two are swapped and give 17 December.
        if (!date.isValid())
            date = QDate(fullYear(last), first.toInt(), middle);
    }
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<LogStamp> parseLogStamp(const QByteArray& bytes)
{
    const QString text = QString::fromLatin1(bytes).trimmed();
    const qsizetype colon = text.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    qsizetype digitsStart = colon;
    while (digitsStart > 0 && text[digitsStart - 1].isDigit())
        --digitsStart;

    std::optional<LogStamp> timeOnly;
    // "2026-12-179:05" shows why both are tried: hour 79 is not valid, then hour 9 leaves the date
    // "2026-12-17".
    for (int hourDigits = 2; hourDigits >= 1; --hourDigits) {
        if (colon - digitsStart < hourDigits)
            continue;
        const auto time = parseTime(text.mid(colon - hourDigits));
        if (!time)
            continue;
        const QString datePart = text.left(colon - hourDigits).trimmed();
        if (datePart.isEmpty())
            return LogStamp{std::nullopt, *time};
        if (const auto date = parseDate(datePart))
            return LogStamp{*date, *time};
        // Without a date, a one-digit hour must not have been cut from a larger number.
        const bool wholeHour = hourDigits == 2 || colon - digitsStart == 1;
        // Kept only as a fallback, since the shorter hour may still leave a readable date.
        if (!timeOnly && wholeHour)
            timeOnly = LogStamp{std::nullopt, *time};
    }
    return timeOnly;
}
