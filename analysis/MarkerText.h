#pragma once

#include "MarkerSet.h"

#include <QLocale>
#include <QString>

// "M2": what the table, the plot and the delta line call a marker.
QString markerName(int number);

// A marker's row in the window's table, a text per column; a marker whose trace has no value
// at its channel reads "-" for level and dBm.
struct MarkerTexts {
    QString name;      // "M1"
    QString trace;     // "Maximum"
    QString channel;   // "27"
    QString gigahertz; // "2.427", the program's channel text
    QString megahertz; // "2427"
    QString level;     // "15", "12,3"
    QString dbm;       // "-78.9 dBm"
};
MarkerTexts markerTexts(const Marker& marker, const std::optional<double>& level,
                        const QLocale& locale = QLocale());

// "Δ M2 − M1 : +12 canaux ; +12 MHz ; -6,11 dB", the decibels to the hundredth as the dBm are,
// and left out when a marker's trace has no value.
QString deltaText(const MarkerDelta& delta, const QLocale& locale = QLocale());
