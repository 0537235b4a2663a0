#pragma once

#include "ArgumentReader.h"

#include <optional>

// The levels a threshold can take: those of the window's threshold lines.
inline constexpr int kLowestThreshold = 0;
inline constexpr int kHighestThreshold = 31;

// The level given with --threshold, or threshold line N°1's at start-up without it; the
// refusal, in French, in *error.
std::optional<int> readThresholdArgument(const ReadArguments& read, QString* error);

inline const QString kThresholdOption = QStringLiteral("--threshold");
