#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Console;
struct ReadArguments;

// Runs the command the words name ("probe", "record", "stats", "render", "events", "watch",
// "serve", "networks"), the program's name left out, and returns the exit status.
int runCommandLine(const QStringList& words, Console& console);

// Whether the command of that name draws, and so needs the fonts of a GUI application.
bool commandDraws(const QString& command);

// The start every command shares. Help asked for: printed, and 0 to return. Words that are
// wrong (read.error): the misuse told, and 2 to return. Otherwise nothing: go on.
std::optional<int> answerHelpOrMisuse(const QString& command, const ReadArguments& read,
                                      const QString& help, Console& console);
