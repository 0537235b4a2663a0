#pragma once

#include <QString>

#include <optional>

struct ReadArguments;

// The one file named, for the commands that read one recorded file; nothing, with the
// French reason, for none or several.
std::optional<QString> theOneFile(const ReadArguments& read, QString* error);
