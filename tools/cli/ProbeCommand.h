#pragma once

#include <QStringList>

class Console;

// probe [DEVICE...] [--apply PATH]: which serial device is the board.
int runProbe(const QStringList& arguments, Console& console);
