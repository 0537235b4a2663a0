#pragma once

#include "AlertRule.h"
#include "ArgumentReader.h"

#include <QList>

#include <optional>

// The levels a threshold can take, and the one it has when none is given: threshold line
// N°1's at start-up.
inline constexpr int kLowestThreshold = 0;
inline constexpr int kHighestThreshold = 31;

// The rules given with --rule, read in order; the first refusal, in French, as the error.
std::optional<QList<AlertRule>> readRuleArguments(const QStringList& texts, QString* error);

// The level of --threshold, or the start-up one; the refusal, in French, as the error.
std::optional<int> readThresholdArgument(const ReadArguments& read, const QString& option,
                                         QString* error);

// Why kind rules cannot be watched: a program without a source classifier; nothing when
// none of the rules is one.
std::optional<QString> kindRulesRefusal(const QList<AlertRule>& rules);
