#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

// One record of the raw receive log, as bytes: the date in the locale's short format
// run straight into the time (no separator), CR LF twice, the received bytes exactly as
// they came, then CR LF three times.
QByteArray logRecord(const QDateTime& when, const QByteArray& received,
                     const QLocale& locale = QLocale::system());
