/*
 * Builds the French status line of a recording from its two running totals, keeping no state
 * between calls.
 */
#include "RecordProgress.h"

#include "CountText.h"

#include <QLocale>

namespace {

inline constexpr qint64 kMsPerSecond = 1000;
inline constexpr qint64 kSecondsPerMinute = 60;
inline constexpr qint64 kSecondsPerHour = 3600;

} // namespace

QString recordProgressText(qint64 frames, qint64 elapsedMs)
{
    const QLocale french(QLocale::French);
    const qint64 seconds = elapsedMs / kMsPerSecond;
    // Uses the milliseconds, not the truncated seconds: 45 frames in 1500 ms give 30.0. Zero
    // elapsed time gives 0 instead of a division by zero.
    const double rate = elapsedMs > 0 ? double(frames) * kMsPerSecond / double(elapsedMs) : 0.0;
    // 80 seconds split into 0, 1 and 20; the hours never wrap and may outgrow two digits.
    return QStringLiteral("%1, %2 trames/s, %3:%4:%5")
        .arg(countText(frames, QStringLiteral("trame"), QStringLiteral("trames"), french),
             french.toString(rate, 'f', 1))
        .arg(seconds / kSecondsPerHour, 2, 10, QLatin1Char('0'))
        .arg(seconds / kSecondsPerMinute % kSecondsPerMinute, 2, 10, QLatin1Char('0'))
        .arg(seconds % kSecondsPerMinute, 2, 10, QLatin1Char('0'));
}
