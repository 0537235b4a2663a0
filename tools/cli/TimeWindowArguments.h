#pragma once

#include "ArgumentReader.h"
#include "TimeWindow.h"

#include <QString>

#include <optional>

// --from and --to, as the commands that read a recording take them.
inline const QString kFromOption = QStringLiteral("--from");
inline const QString kToOption = QStringLiteral("--to");

// Both options, for readArguments().
QList<CommandOption> timeWindowOptions();
// The window they name (open at an end not given); nothing, with `error` set, for a time that
// cannot be read.
std::optional<TimeWindow> readTimeWindow(const ReadArguments& read, QString* error);
// What the help says of HEURE.
QString timeWindowHelp();
// Said when the recording's first sweep puts --to at or before --from.
QString emptyTimeWindowMessage();
