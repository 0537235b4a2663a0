/*
 * Turns milliseconds into text in one of three ranges, cutting what is not shown, so that neither
 * seconds nor minutes ever reach 60.
 */
#include "DurationText.h"

#include "ChannelText.h"

#include <algorithm>

namespace {

inline constexpr qint64 kSecondMs = 1000;
inline constexpr qint64 kMinuteMs = 60 * kSecondMs;
inline constexpr qint64 kHourMs = 60 * kMinuteMs;

} // namespace

QString durationText(qint64 ms, const QLocale& locale)
{
    ms = std::max<qint64>(ms, 0);
    if (ms < kMinuteMs) // tenths cut, not rounded: 59.96 s is no "60,0 s"
        return QStringLiteral("%1 s").arg(locale.toString(double(ms / 100) / 10, 'f', 1));
    if (ms < kHourMs)
        return QStringLiteral("%1 min %2 s")
            .arg(ms / kMinuteMs)
            .arg(twoDigits(ms % kMinuteMs / kSecondMs));
    // For 7,620,000 ms, the 2 whole hours leave 420,000 ms, hence 7 min; the hours themselves have
    // no upper limit.
    return QStringLiteral("%1 h %2 min").arg(ms / kHourMs).arg(twoDigits(ms % kHourMs / kMinuteMs));
}
