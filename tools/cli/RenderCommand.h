#pragma once

#include <QStringList>

class Console;

// render FILE -o OUT.png [--size WIDTHxHEIGHT]: the analysis picture of a whole raw log or
// recording, drawn without a display.
int runRender(const QStringList& arguments, Console& console);
