#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

// One record of the raw receive log, as bytes: the date in the locale's short format
// run straight into the time (no separator), CR LF twice, the received bytes exactly as
// they came, then CR LF three times.
QByteArray logRecord(const QDateTime& when, const QByteArray& received,
                     const QLocale& locale = QLocale::system());

// The locale's long time format without its time-zone name, which would put blanks and
// varying text into the stamp ("HH:mm:ss t" gives "HH:mm:ss").
QString logTimeFormat(const QLocale& locale);
