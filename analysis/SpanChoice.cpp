/*
 * Gives each span on offer its length in milliseconds and its short label.
 */
#include "SpanChoice.h"

namespace {

inline constexpr qint64 kMinuteMs = 60 * 1000;

} // namespace

qint64 spanLengthMs(SpanChoice span)
{
    switch (span) {
    case SpanChoice::OneMinute:
        return kMinuteMs;
    case SpanChoice::TenMinutes:
        return 10 * kMinuteMs;
    case SpanChoice::OneHour:
        return 60 * kMinuteMs;
    }
    // Only a value without a case gets here, which is undefined behaviour: a new span needs a case
    // in this switch and in spanLabel().
    Q_UNREACHABLE();
}

QString spanLabel(SpanChoice span)
{
    switch (span) {
    case SpanChoice::OneMinute:
        return QStringLiteral("1 min");
    case SpanChoice::TenMinutes:
        return QStringLiteral("10 min");
    case SpanChoice::OneHour:
        return QStringLiteral("1 h");
    }
    Q_UNREACHABLE();
}
