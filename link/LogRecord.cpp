#include "LogRecord.h"

namespace {

inline constexpr char kLineEnd[] = "\r\n";
inline constexpr int kLinesAfterStamp = 2;
inline constexpr int kLinesAfterText = 3;

QByteArray lineEnds(int count)
{
    return QByteArray(kLineEnd).repeated(count);
}

} // namespace

QString logTimeFormat(const QLocale& locale)
{
    // Drop the unquoted 't' fields (time-zone names) and the blanks they leave behind.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            kept += c;
    }
    return kept.simplified();
}

QByteArray logRecord(const QDateTime& when, const QByteArray& received, const QLocale& locale)
{
    const QString stamp = locale.toString(when.date(), QLocale::ShortFormat) +
                          locale.toString(when.time(), logTimeFormat(locale));
    return stamp.toLocal8Bit() + lineEnds(kLinesAfterStamp) + received + lineEnds(kLinesAfterText);
}
