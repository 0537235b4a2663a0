#pragma once

#include "WifiNetwork.h"

#include <QList>
#include <QStringList>

// The networks around as the companion prints them, in the order given.

// For machines: the header ssid;bssid;frequency_mhz;channel;signal_pct, then one line each.
QStringList networksCsvLines(const QList<WifiNetwork>& networks);

// For people: an aligned table with French titles; a hidden network's name reads "(masqué)",
// control characters in a name "?".
QStringList networksTableText(const QList<WifiNetwork>& networks);
