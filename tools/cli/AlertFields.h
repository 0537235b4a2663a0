#pragma once

#include "AlertEvent.h"

#include <QString>

// An alert's facts as machines read them, the same in JSON lines and in a hook's
// environment; empty where the rule names none.
namespace alert_fields {

QString state(AlertEvent::State state);     // "start", "end"
QString channels(const AlertFacts& facts);  // "40-47", "40-40"
QString level(const AlertFacts& facts);     // "25"
QString occupancy(const AlertFacts& facts); // "41.2", percent
// ISO 8601 local time to the millisecond with its offset: "2026-12-17T14:05:09.123+01:00".
QString time(qint64 ms);

} // namespace alert_fields
