#pragma once

#include <QLocale>
#include <QString>

// The locale's long time format (hours, minutes, seconds) without its time-zone fields,
// which Linux locales add and neither the clock nor the log stamp wants.
QString timeFormatWithSeconds(const QLocale& locale);
