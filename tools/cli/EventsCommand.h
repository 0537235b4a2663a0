#pragma once

#include <QStringList>

class Console;

// events FILE [--threshold LEVEL] [--csv]: the sources of a raw log or a CSV recording, what
// each is, where, when and why.
int runEvents(const QStringList& arguments, Console& console);
