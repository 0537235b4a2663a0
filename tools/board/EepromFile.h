#pragma once

#include "Eeprom.h"

#include <QString>

// Where the simulated EEPROM survives between runs: a file holding the raw 128-byte image.
struct EepromLoad {
    Eeprom eeprom;
    QString error; // empty when the file was read, or did not exist yet
};

// A missing file gives the design values; a file that cannot be read, or has the wrong
// size, gives an error that names it.
EepromLoad loadEeprom(const QString& path);
// Empty on success, else what went wrong.
QString saveEeprom(const QString& path, const Eeprom& eeprom);
