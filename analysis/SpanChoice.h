#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The lengths of time the analysis offers to look back over, from the newest sweep.
enum class SpanChoice { OneMinute, TenMinutes, OneHour };

inline constexpr std::array<SpanChoice, 3> kSpanChoices{
    SpanChoice::OneMinute, SpanChoice::TenMinutes, SpanChoice::OneHour};

qint64 spanLengthMs(SpanChoice span);
QString spanLabel(SpanChoice span); // "1 min", "10 min", "1 h"
