/*
 * Builds records from the pieces LogRecordSplitter hands out: a stamp opens a record, and any
 * other piece extends the text of the last one. parseLog() feeds the whole log, takes what
 * finish() still yields, and then turns the splitter's damage into warnings.
 */
#include "LogRecords.h"

#include "LogRecordSplitter.h"

namespace {

void take(const QList<LogPiece>& pieces, QList<LogRecord>& records)
{
    for (const LogPiece& piece : pieces) {
        // last() needs a record in the list, so a stamp has to come before any text.
        if (piece.kind == LogPiece::Kind::Stamp)
            records.append({piece.bytes, {}});
        else
            records.last().text += piece.bytes;
    }
}

QStringList warningsFor(const LogDamage& damage, bool anyRecord)
{
    QStringList warnings;
    // The same byte count is worded differently when the log gave no record at all.
    if (!anyRecord && damage.bytesBeforeFirstRecord > 0)
        warnings.append(
            QStringLiteral("no record found in %1 bytes").arg(damage.bytesBeforeFirstRecord));
    else if (damage.bytesBeforeFirstRecord > 0)
        warnings.append(QStringLiteral("skipped %1 bytes before the first record")
                            .arg(damage.bytesBeforeFirstRecord));
    if (damage.bytesAfterLastRecord > 0)
        warnings.append(QStringLiteral("skipped %1 bytes at the end that are not a whole record")
                            .arg(damage.bytesAfterLastRecord));
    if (damage.lastRecordCutShort)
        warnings.append(QStringLiteral("the last record is cut short"));
    return warnings;
}

} // namespace

LogParse parseLog(const QByteArray& log)
{
    LogRecordSplitter splitter;
    LogParse result;
    take(splitter.feed(log), result.records);
    take(splitter.finish(), result.records);
    result.warnings = warningsFor(splitter.damage(), !result.records.isEmpty());
    return result;
}
