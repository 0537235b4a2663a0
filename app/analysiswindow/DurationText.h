#pragma once

#include <QLocale>
#include <QString>

// A length of time as the window shows it: "0,4 s" and "12,0 s" under a minute (tenths, the
// locale's decimal separator), "3 min 05 s" under an hour, "2 h 07 min" beyond.
QString durationText(qint64 ms, const QLocale& locale = QLocale());
