#pragma once

#include <QString>

// Tooltip of the acquisition delay box: the delay times its multiplier, both read as
// hexadecimal whatever the base the boxes show.
QString acquisitionTooltip(const QString& delayText, const QString& multiplierText);
