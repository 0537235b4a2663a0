#pragma once

#include <QStringList>

class Console;

// networks [--csv]: the Wi-Fi access points the system sees around.
int runNetworks(const QStringList& arguments, Console& console);
