#pragma once

#include <QByteArray>
#include <QDate>
#include <QTime>

#include <optional>

// The time stamp at the head of a log record: a date and a time of day run together with no
// separator, in whatever short formats the recording machine used.
struct LogStamp {
    std::optional<QDate> date; // none when no date could be read
    QTime time;
};

// Reads stamps leniently:
// - the time is H:MM or HH:MM, then optionally :SS, a fraction and AM/PM; its hour is taken
//   from the digits just before the first ":", two of them when that leaves a readable date,
//   else one;
// - the date is three numbers split by "/", "." or "-": year first when the first has four
//   digits ("2026-12-17"), else day, month, year ("17/12/2026"), or month, day, year when the
//   month would be above 12; a two-digit year is taken in 2000..2099;
// - a date that cannot be read (month names, other orders) leaves the time alone.
// Limits: a date ending in an unpadded day followed by a one-digit hour ("2026-12-115:05")
// is read with a two-digit hour (day 1, 15:05); a stamp with no readable time gives nothing.
std::optional<LogStamp> parseLogStamp(const QByteArray& text);
