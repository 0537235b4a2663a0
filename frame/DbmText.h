#pragma once

#include <QLocale>
#include <QString>

// A level's power in dBm: -(30 + 3.056 x (31 - level)). The radio module's levels are not
// calibrated, so this is an indication, not a measurement.
double levelDbm(double level);

// A level in dBm as the readouts show it: -(30 + 3.056 x (31 - level)) dBm, with at most
// two decimals and the locale's decimal separator, e.g. "-78.9 dBm" for level 15.
QString texte_dbm(double level, const QLocale& locale = QLocale());

// The same for a pointer height, where the difference 31 - level is taken in single precision.
QString texte_dbm(float level, const QLocale& locale = QLocale());
