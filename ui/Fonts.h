#pragma once

#include <QFont>

// The window's faces, with close replacements where the classic ones are missing.
namespace fonts {

QFont sansSerif(bool italic = false); // "MS Sans Serif" 8.25
QFont fixedPitch();                   // "Fixedsys" 9: must stay monospaced, captions align on it
QFont serif();                        // "Times New Roman" 8.25

} // namespace fonts
