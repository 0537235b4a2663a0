#pragma once

#include <QStringList>

class Console;

// `watch DEVICE|FILE --rule RULE... [--exec CMD] [--events FILE.jsonl] [--reconnect]`: the
// alerts of the rules over the board's frames or a recorded file.
int runWatch(const QStringList& arguments, Console& console);
