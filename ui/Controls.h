#pragma once

#include <QString>

// Every control carries the name the window gives it as its objectName ("Combo1", and
// "PAR(3)" for element 3 of a control array); tests find a control by that name.

inline QString elementName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}
