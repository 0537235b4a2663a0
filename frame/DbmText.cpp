#include "DbmText.h"

#include "ChannelLevels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

inline constexpr double kDbPerLevel = 3.056;
inline constexpr double kDbmAtTopLevel = -30.0;

// Rounds to two decimals, half away from zero, on the value's decimal form with
// 15 significant digits, as a "00.00" format pattern does.
double roundToCents(double value)
{
    if (!std::isfinite(value))
        return value; // no digits to round; keeps the text readable instead of failing
    const double magnitude = std::fabs(value);
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", magnitude); // D.DDDDDDDDDDDDDDe+XX
    const char* digits = text;
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    auto digitAt = [digits](int i) { return digits[i == 0 ? 0 : i + 1] - '0'; };

    const int kept = exponent + 3; // digits whose place value is at least 1/100
    if (kept > 17)
        return value;
    qint64 cents = 0;
    for (int i = 0; i < kept; ++i)
        cents = cents * 10 + (i < 15 ? digitAt(i) : 0);
    if (kept >= 0 && kept < 15 && digitAt(kept) >= 5)
        ++cents;
    const double rounded = double(cents) / 100.0;
    return value < 0 ? -rounded : rounded;
}

QString dbmFromDifference(double difference, const QLocale& locale)
{
    const double p = kDbPerLevel * difference;
    // Rounded again after adding 30: near 0 dBm the sum carries binary noise that 15
    // significant digits would show ("-0.0500000000000007 dBm").
    const double s = roundToCents(-kDbmAtTopLevel + roundToCents(p));
    QString general = QString::number(s, 'g', 15);
    general.replace(QLatin1Char('.'), locale.decimalPoint());
    return QStringLiteral("-") + general + QStringLiteral(" dBm");
}

} // namespace

double levelDbm(double level)
{
    return kDbmAtTopLevel - kDbPerLevel * (kTopLevel - level);
}

QString texte_dbm(double level, const QLocale& locale)
{
    return dbmFromDifference(kTopLevel - level, locale);
}

QString texte_dbm(float level, const QLocale& locale)
{
    return dbmFromDifference(double(float(kTopLevel) - level), locale);
}
