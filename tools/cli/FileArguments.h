#pragma once

#include <QString>

#include <optional>

struct ReadArguments;

// The words the commands that read one recorded file share.

// The levels the window's threshold lines can take.
inline constexpr int kLowestThresholdArgument = 0;
inline constexpr int kHighestThresholdArgument = 31;

// The one file named; nothing, with the French reason, for none or several.
std::optional<QString> theOneFile(const ReadArguments& read, QString* error);

// Sets the level when --threshold gives one from 0 to 31; false, with the French reason, when
// it gives anything else.
bool readThresholdOption(const ReadArguments& read, int* level, QString* error);
