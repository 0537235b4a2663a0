/*
 * Reads each box through convertion_hex_dec and collects either its byte or its refusal, going on
 * after a fault so that one report can name all the bad boxes.
 */
#include "ParameterBytes.h"

ParameterBytes buildParameterBytes(const ParameterTexts& hexTexts)
{
    ParameterBytes result;
    for (int k = 0; k < kParameterCount; ++k) {
        const QString& text = hexTexts[std::size_t(k)];
        if (const auto fault = convertion_hex_dec(text))
            result.refusals.push_back({k, text, *fault});
        else if (resultat_conversion > kLargestByte)
            result.refusals.push_back({k, text, TextFault::AboveByte});
        else
            result.bytes.append(char(resultat_conversion)); // 00 and 80..FF go out as they are
    }
    // One refusal empties the bytes, so a caller never gets a shortened list.
    if (!result.refusals.empty())
        result.bytes.clear();
    return result;
}
