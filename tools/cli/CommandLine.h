#pragma once

#include <QStringList>

class Console;

// Runs the command the words name ("probe", "record", "stats", "render"), the program's
// name left out, and returns the exit status.
int runCommandLine(const QStringList& words, Console& console);

// Whether the command draws and so needs the GUI library's font and painting machinery.
bool commandDraws(const QStringList& words);
