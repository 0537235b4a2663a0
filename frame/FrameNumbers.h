#pragma once

#include <QByteArrayView>

#include <optional>

// The two kinds of number a scan frame carries.

// A header number (first channel, channel count): blanks, tabs and line feeds anywhere are
// skipped; then an optional sign, digits and an optional fraction, read up to the first
// character that cannot continue them. No number at the start, or one too large for a
// double, reads as 0.
double readHeaderNumber(QByteArrayView field);

// A level field of up to two characters: a decimal number with optional blanks around it
// and an optional sign, "." as the only decimal point; the value rounded down. Anything
// else is no number.
std::optional<int> readLevelField(QByteArrayView field);
