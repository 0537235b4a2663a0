/*
 * Turns levels into readout text, formatting each shown trace's value at a channel both as a level
 * and in dBm.
 */
#include "TraceValueText.h"

#include "DbmText.h"

#include <QStringList>

#include <cmath>

QString levelText(double level, const QLocale& locale)
{
    // Rounding comes before the whole-number test, so 14.96 becomes 15 and reads "15", not "15.0";
    // 12.34 keeps one decimal.
    const double tenths = std::round(level * 10.0) / 10.0;
    const bool whole = tenths == std::floor(tenths);
    return locale.toString(tenths, 'f', whole ? 0 : 1);
}

QString traceValuesText(const TraceSet& traces, int channel, const QLocale& locale)
{
    QStringList parts;
    for (const TraceKind kind : kTraceKinds) {
        if (!traces.shown.testFlag(kind))
            continue;
        if (const std::optional<double> level = valueAt(traces, kind, channel))
            parts << QStringLiteral("%1 %2 (%3)")
                         .arg(traceName(kind), levelText(*level, locale),
                              texte_dbm(*level, locale));
    }
    return parts.join(QStringLiteral(" - "));
}
