#include "CountText.h"

QString countText(qint64 count, const QString& singular, const QString& plural,
                  const QLocale& locale)
{
    return locale.toString(count) + QLatin1Char(' ') + (count < 2 ? singular : plural);
}
