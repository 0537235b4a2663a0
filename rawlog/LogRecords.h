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

// Splits a whole log, held in memory, into records by the rules of LogRecordSplitter.
// For the simulator's replay; the analysis streams instead.
LogParse parseLog(const QByteArray& log);
