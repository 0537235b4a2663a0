#pragma once

#include <QStringList>

class Console;

// stats FILE [--threshold LEVEL] [--from TIME] [--to TIME] [--bands] [--csv]: per channel or
// per band figures of a raw log or a CSV recording, read in bounded memory.
int runStats(const QStringList& arguments, Console& console);
