#pragma once

#include "ParameterText.h"

#include <QByteArray>

// The eleven two-character fields of an EEPROM dump ("data", a separator, then each field
// followed by one separator), as they stand. A dump too short for a field gives what is
// there, possibly nothing.
ParameterTexts dumpFields(const QByteArray& dump);
