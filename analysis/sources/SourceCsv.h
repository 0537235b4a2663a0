#pragma once

#include "Source.h"

#include <QByteArray>
#include <QList>

// The source list for machines: a header, then one row per source, fields separated by ";",
// decimals with a point whatever the locale, times in local ISO 8601 with milliseconds:
// first_seen;last_seen;first_channel;last_channel;kind;detail;active_pct;peak_level;peak_dbm;why
// (kind the English key, detail the Wi-Fi or Zigbee channel or empty).
QByteArray sourceListCsv(const QList<Source>& sources);
