#pragma once

#include "AlertEvent.h"

#include <QByteArray>

// An alert as one JSON object on one line, with its LF:
// {"band":null,"channels":"41-52","kind":null,"level":27,"occupancy_pct":null,
//  "rule":"channel 40-60 level >= 22 for 5s","state":"start",
//  "time":"2026-12-17T14:05:09.123+01:00","time_ms":1797512709123}
// Every key is always there, null where the rule names none.
QByteArray alertJsonLine(const AlertEvent& event);
