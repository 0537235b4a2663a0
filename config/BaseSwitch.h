#pragma once

#include "BoxRefusal.h"
#include "ParameterText.h"

#include <QString>

#include <optional>

// The base button's caption is the only record of the base the boxes are written in.
inline constexpr char kHexCaption[] = "Hexa";
inline constexpr char kDecCaption[] = "Dec";

// What the base button does to the boxes: all eleven switch, or none.
struct BaseSwitch {
    std::optional<ParameterTexts> texts; // the boxes' new texts, when they switch
    QString caption;                     // the caption after the click
    BoxRefusals refusals;                // the boxes that stopped the switch
};

// "Hexa" writes the boxes in decimal, "Dec" in hexadecimal; any other caption changes nothing.
BaseSwitch switchBase(const QString& caption, const ParameterTexts& texts);
