/*
 * Builds one log record from a locale-formatted stamp and the received bytes; only the stamp goes
 * through a text encoding.
 */
#include "LogRecord.h"

#include "TimeFormat.h"

namespace {

inline constexpr char kLineEnd[] = "\r\n";
inline constexpr int kLinesAfterStamp = 2;
inline constexpr int kLinesAfterText = 3;

QByteArray lineEnds(int count)
{
    // The two-byte line end repeated twice gives 4 bytes, three times 6.
    return QByteArray(kLineEnd).repeated(count);
}

} // namespace

QByteArray logRecord(const QDateTime& when, const QByteArray& received, const QLocale& locale)
{
    const QString stamp = locale.toString(when.date(), QLocale::ShortFormat) +
                          locale.toString(when.time(), timeFormatWithSeconds(locale));
    return stamp.toLocal8Bit() + lineEnds(kLinesAfterStamp) + received + lineEnds(kLinesAfterText);
}
