#pragma once

#include "ParameterText.h"

#include <QString>

#include <vector>

// A box whose text stops an operation, and the French words that tell the user why.
struct BoxRefusal {
    int index = 0;
    QString text;
    TextFault fault = TextFault::NotHexadecimal;
};

using BoxRefusals = std::vector<BoxRefusal>;

// "n'est pas un nombre hexadécimal ...": what is wrong with a text, after the text itself.
QString faultPhrase(TextFault fault);

// The name under which the user knows a box: its label without the padding and the colon.
QString boxName(const QString& label);

// One line per refused box, after a first line that says what did not happen.
QString refusalReport(const QString& whatDidNotHappen, const BoxRefusals& refusals,
                      const ParameterTexts& labels);
