#pragma once

#include "Sweep.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The CSV recording of sweeps: the header "time;ms;2.401;...;2.480", then one row per
// sweep: its local time in ISO 8601 with milliseconds ("2026-12-17T14:05:09.123"), the
// milliseconds since the first row's sweep, then the 80 levels as whole numbers, empty
// where the sweep gave none. Semicolons and plain digits, whatever the locale. Rows end with
// LF (CR LF is read as well): spreadsheets take either, and line tools split LF cleanly.
namespace recording_csv {

QByteArray header(); // with its LF

// A row with its LF, for a sweep of a recording whose first sweep came at firstMs.
QByteArray row(const Sweep& sweep, qint64 firstMs);

// The header line as written, without its line end: what tells a recording by content.
bool isHeader(QByteArrayView line);

// The text without the UTF-8 byte order mark that a spreadsheet may put before the header.
QByteArrayView withoutByteOrderMark(QByteArrayView text);

// A row read back, without its line end.
struct Row {
    QByteArrayView time; // as written; only the first row's is read
    qint64 offsetMs = 0;
    Sweep sweep; // levels only: its time comes from the first row's time and offsetMs
};
// Nothing when the row is not 82 fields of the right kinds.
std::optional<Row> readRow(QByteArrayView line);

// The local time written in a row, in ms since the epoch; nothing when it is not one.
std::optional<qint64> readTime(QByteArrayView text);

} // namespace recording_csv
