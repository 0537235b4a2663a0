#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The eleven board parameters as the boxes show them, and how their texts are read.

inline constexpr int kParameterCount = 11;
using ParameterTexts = std::array<QString, kParameterCount>;

inline constexpr int kLargestTextValue = 0x7FFF; // both readings stay within a signed 16-bit value
inline constexpr int kLargestByte = 0xFF;

// Why a box's text cannot be used.
enum class TextFault {
    NotHexadecimal,    // a character other than 0-9, A-F, a-f
    AboveHexLimit,     // more than 7FFF
    NotDecimal,        // empty, or a character other than 0-9
    AboveDecimalLimit, // more than 32767
    AboveByte,         // more than FF: cannot go to the board as one byte
};

// Value of the last hexadecimal text converted; callers read it right after the call.
extern qint16 resultat_conversion;

// Leaves the value of a hexadecimal text (upper or lower case, empty = 0) in
// resultat_conversion and tells why the text is refused, if it is. A refused text leaves 0,
// never a value wrapped around 16 bits.
std::optional<TextFault> convertion_hex_dec(const QString& text);

// The value of a text, or why it is refused.
struct TextReading {
    int value = 0;
    std::optional<TextFault> fault;
};

// A whole decimal number from 0 to 32767, digits only (no blank, no sign; empty is refused).
TextReading readDecimalText(const QString& text);

// "0" is put in front of a one-character text, so that small values keep two digits.
QString withTwoDigitsAtLeast(const QString& text);
