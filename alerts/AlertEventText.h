#pragma once

#include "AlertEvent.h"

// An alert for people, in one French line: local time to the millisecond, "début" or "fin",
// the rule, then what fired:
// "2026-12-17T14:05:09.123 début « channel 40-60 level >= 22 for 5s » : canaux 41-52, niveau 27"
QString alertEventLine(const AlertEvent& event);

// What fired, alone: "bande wifi-6, canaux 27-47, niveau 25, occupation 41,2 %"; empty
// when the rule names nothing (no-frames).
QString alertFactsText(const AlertFacts& facts);
