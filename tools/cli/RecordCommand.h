#pragma once

#include <QStringList>

class Console;

// record DEVICE [--duration SECONDS] [--frames N] [-o FILE]: the board's frames as a CSV
// recording, until the time or the count is reached or the user stops it.
int runRecord(const QStringList& arguments, Console& console);
