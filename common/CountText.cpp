/*
 * Writes counts for display and puts the French singular or plural after them.
 */
#include "CountText.h"

namespace {

inline constexpr QChar kNarrowNoBreakSpace(0x202F);

} // namespace

QString countNumber(qint64 count, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = plain.toString(count);
    if (locale.language() == QLocale::C)
        return text;
    const qsizetype sign = count < 0 ? 1 : 0;
    // Goes from the right so that an insertion never shifts the places still to come. "-1234" gets
    // its space at 2; "-123" gets none, since 1 is not past the sign.
    for (qsizetype at = text.size() - 3; at > sign; at -= 3)
        text.insert(at, kNarrowNoBreakSpace);
    return text;
}

QString countText(qint64 count, const QString& singular, const QString& plural,
                  const QLocale& locale)
{
    return countNumber(count, locale) + QLatin1Char(' ') + (count < 2 ? singular : plural);
}
