/*
 * Reads a duration with one anchored pattern and scales it to milliseconds.
 */
#include "DurationSyntax.h"

#include <QRegularExpression>

std::optional<qint64> readDurationMs(const QString& text)
{
    // Nine digits at most keep the product far inside qint64, even in hours.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,9})(s|min|h)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString unit = match.captured(2);
    // The pattern leaves only "h" for the last case; "10min" gives 10 * 60000 = 600000.
    const qint64 unitMs = unit == QLatin1String("s")     ? 1000
                          : unit == QLatin1String("min") ? 60 * 1000
                                                         : 3600 * 1000;
    return unitMs * match.captured(1).toLongLong();
}
