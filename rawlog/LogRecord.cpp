/*
 * Writes a log record with the same framing marks that LogRecordSplitter searches for, so the two
 * have to change together through LogFraming.h.
 */
#include "LogRecord.h"

#include "LogFraming.h"
#include "TimeFormat.h"

QByteArray logRecord(const QDateTime& when, const QByteArray& received, const QLocale& locale)
{
    using namespace log_framing;
    const QString stamp = locale.toString(when.date(), QLocale::ShortFormat) +
                          locale.toString(when.time(), timeFormatWithSeconds(locale));
    return stamp.toLocal8Bit() + QByteArray(kAfterStamp, kAfterStampLength) + received +
           QByteArray(kAfterText, kAfterTextLength);
}
