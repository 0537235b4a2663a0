#pragma once

#include "AlertRule.h"
#include "ArgumentReader.h"

#include <QList>

#include <optional>

// The alert rules a command watches (--rule, repeated) and the threshold of their
// occupancies (--threshold).
struct RuleArguments {
    QList<AlertRule> rules;
    int threshold = 0;
};

// The options that give them, for readArguments().
QList<CommandOption> ruleOptions();

// Read in order; the first refusal, in French, in *error: a rule that is not one (with its
// column), a kind rule while the program has no source classifier, a bad threshold.
std::optional<RuleArguments> readRuleArguments(const ReadArguments& read, QString* error);
