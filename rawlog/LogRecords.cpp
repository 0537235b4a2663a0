/*
 * Gathers the splitter's pieces into whole records for a log already in memory.
 */
#include "LogRecords.h"

#include "LogDamageText.h"
#include "LogRecordSplitter.h"

namespace {

void take(const QList<LogPiece>& pieces, QList<LogRecord>& records)
{
    for (const LogPiece& piece : pieces) {
        // Text goes to the newest record, so a Stamp piece must come before any Text piece.
        if (piece.kind == LogPiece::Kind::Stamp)
            records.append({piece.bytes, {}});
        else
            records.last().text += piece.bytes;
    }
}

} // namespace

LogParse parseLog(const QByteArray& log)
{
    LogRecordSplitter splitter;
    LogParse result;
    take(splitter.feed(log), result.records);
    take(splitter.finish(), result.records);
    result.warnings = logDamageText(splitter.damage());
    return result;
}
