/*
 * Copies the locale's format, dropping each "t" outside quotes; quoted words keep theirs, and
 * simplified() removes the spaces left behind.
 */
#include "TimeFormat.h"

QString timeFormatWithSeconds(const QLocale& locale)
{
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
