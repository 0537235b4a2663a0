/*
 * Reads numbers typed by a user with the C locale, so that the result does not depend on the
 * machine's language settings.
 */
#include "NumberArguments.h"

#include <QLocale>

#include <cmath>

std::optional<double> readDecimal(const QString& text)
{
    QString pointed = text.trimmed();
    // "1,5" becomes "1.5"; "1,234.5" becomes "1.234.5" and is refused.
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(pointed, &ok);
    // isfinite turns away "inf" and "nan", which can parse without error.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> readWholeNumber(const QString& text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = QLocale::c().toLongLong(text.trimmed(), &ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}
