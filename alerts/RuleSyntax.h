#pragma once

#include "AlertRule.h"

#include <optional>

// Why a rule was refused: the column of the word at fault (from 1) and the reason, in
// French.
struct RuleError {
    int column = 0;
    QString reason;
};

// A rule read from its text, or why it is not one.
struct RuleReading {
    std::optional<AlertRule> rule;
    RuleError error; // when there is no rule
};

// Reads a rule of the alert syntax:
//   BAND occupancy >= PERCENT% for DURATION
//   channel FIRST[-LAST] level >= LEVEL [for DURATION]
//   kind KIND
//   no-frames for DURATION
// BAND is a key of the occupancy table (wifi-1..wifi-13, ble-37..ble-39,
// zigbee-11..zigbee-26), PERCENT a whole number from 1 to 100, channels 1 to 80, LEVEL 0 to
// 31, DURATION a whole number and s, min or h (1 s to 24 h; an occupancy's, 1 h at most),
// KIND one of sourceKindKeys(). Blanks part the words; "%" and ">=" part themselves, so
// "30%" and ">=30" read too. Upper and lower case are the same.
RuleReading readRule(const QString& text);

// "règle « wifi-6 occupancy >= 130% for 60s », colonne 21 : part « 130 » invalide : ..."
QString ruleErrorText(const QString& text, const RuleError& error);
