#include "LogRecords.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace {

const QByteArray kAfterStamp("\r\n\r\n");
const QByteArray kAfterText("\r\n\r\n\r\n");
inline constexpr qsizetype kLongestStamp = 64; // bytes

// Where the stamp line starting at `at` ends, when one starts there.
std::optional<qsizetype> stampEnd(const QByteArray& log, qsizetype at)
{
    const qsizetype end = log.indexOf(kAfterStamp, at);
    if (end <= at || end - at > kLongestStamp)
        return std::nullopt;
    const QByteArray stamp = log.mid(at, end - at);
    if (stamp.contains('\r') || stamp.contains('\n'))
        return std::nullopt;
    if (std::none_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return end;
}

bool recordStartsAt(const QByteArray& log, qsizetype at)
{
    return stampEnd(log, at).has_value();
}

// The first place after `from` where a record starts, after a record's end.
qsizetype firstRecordAfter(const QByteArray& log, qsizetype from)
{
    for (qsizetype end = log.indexOf(kAfterText, from); end >= 0;
         end = log.indexOf(kAfterText, end + 1)) {
        if (recordStartsAt(log, end + kAfterText.size()))
            return end + kAfterText.size();
    }
    return -1;
}

} // namespace

LogParse parseLog(const QByteArray& log)
{
    LogParse result;
    qsizetype at = 0;
    if (!log.isEmpty() && !recordStartsAt(log, 0)) {
        at = firstRecordAfter(log, 0);
        if (at < 0) {
            result.warnings.append(QStringLiteral("no record found in %1 bytes").arg(log.size()));
            return result;
        }
        result.warnings.append(QStringLiteral("skipped %1 bytes before the first record").arg(at));
    }
    while (at < log.size()) {
        const qsizetype textStart = *stampEnd(log, at) + kAfterStamp.size();
        LogRecord record{log.mid(at, textStart - kAfterStamp.size() - at), {}};
        qsizetype lastEnd = -1;
        qsizetype next = -1;
        for (qsizetype end = log.indexOf(kAfterText, textStart); end >= 0;
             end = log.indexOf(kAfterText, end + 1)) {
            lastEnd = end;
            const qsizetype after = end + kAfterText.size();
            if (after == log.size() || recordStartsAt(log, after)) {
                next = after;
                break;
            }
        }
        if (next >= 0) {
            record.text = log.mid(textStart, next - kAfterText.size() - textStart);
            at = next;
        } else if (lastEnd >= 0) {
            // The log stops inside a record: keep what ended cleanly, drop the torn tail.
            record.text = log.mid(textStart, lastEnd - textStart);
            const qsizetype tail = log.size() - lastEnd - kAfterText.size();
            result.warnings.append(
                QStringLiteral("skipped %1 bytes at the end that are not a whole record")
                    .arg(tail));
            at = log.size();
        } else {
            record.text = log.mid(textStart);
            result.warnings.append(QStringLiteral("the last record is cut short"));
            at = log.size();
        }
        result.records.append(record);
    }
    return result;
}
