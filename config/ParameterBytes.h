#pragma once

#include "BoxRefusal.h"
#include "ParameterText.h"

#include <QByteArray>

// The eleven bytes a transfer sends, one per box read as hexadecimal, or the boxes that
// cannot go to the board as one byte.
struct ParameterBytes {
    QByteArray bytes;
    BoxRefusals refusals;
};

ParameterBytes buildParameterBytes(const ParameterTexts& hexTexts);
