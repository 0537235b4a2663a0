#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Numbers as users type them on a command line: a point or, as French users write it, a
// comma before the decimals.

// A finite number; nothing for anything else.
std::optional<double> readDecimal(const QString& text);

// A whole number within [lowest, highest]; nothing for anything else.
std::optional<qint64> readWholeNumber(const QString& text, qint64 lowest, qint64 highest);
