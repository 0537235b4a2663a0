#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// One record of the program's raw receive log: the time stamp, then what one receive tick read.
struct LogRecord {
    QByteArray stamp;
    QByteArray text;
};

struct LogParse {
    QList<LogRecord> records;
    QStringList warnings; // parts of the log that could not be read as whole records
};

// Splits a log into records. A record is: a stamp line (1 to 64 bytes, no CR or LF, at least
// one digit), CR LF CR LF, the text, CR LF CR LF CR LF. The text may hold CR LF itself, so it
// ends at the first CR LF CR LF CR LF that is followed by the end of the log or by another
// stamp line and its CR LF CR LF. Limit: a text holding CR LF CR LF CR LF, then a stamp-like
// line and CR LF CR LF, is split there.
LogParse parseLog(const QByteArray& log);
