#pragma once

#include "TraceSet.h"

#include <QLocale>
#include <QString>

// A level as the readouts write it, by the locale: whole levels as they are, averaged ones to a
// tenth ("15", "12,3" in French).
QString levelText(double level, const QLocale& locale = QLocale());

// The values the shown traces take at a channel, each after its name, in readout order:
// "Actuel 15 (-78.9 dBm) - Maximum 22 (-57.5 dBm) - Seuil 20 (-63.62 dBm)". A trace with no
// value there is left out; empty when none is left.
QString traceValuesText(const TraceSet& traces, int channel, const QLocale& locale = QLocale());
