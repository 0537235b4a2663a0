/*
 * Reads the box texts as numbers. Both readings share readDigits, which takes the base, a digit
 * function and the faults to report; the hexadecimal one leaves its value in a global that the
 * next conversion overwrites.
 */
#include "ParameterText.h"

qint16 resultat_conversion = 0;

namespace {

int hexDigitValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    return -1;
}

int decimalDigitValue(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

// Reads every character first, so that a stray character is reported even in a text that
// is also too long.
template <typename DigitValue>
TextReading readDigits(const QString& text, int base, DigitValue digitValue, TextFault badCharacter,
                       TextFault tooLarge)
{
    int value = 0;
    bool overflow = false;
    for (const QChar c : text) {
        const int digit = digitValue(c);
        if (digit < 0)
            return {0, badCharacter};
        // Accumulation stops at the first excess, so value peaks at 7FFF * 16 + 15 = 524287 and
        // cannot overflow an int, however long the text.
        if (!overflow)
            value = value * base + digit;
        overflow = overflow || value > kLargestTextValue;
    }
    if (overflow)
        return {0, tooLarge};
    return {value, std::nullopt};
}

} // namespace

std::optional<TextFault> convertion_hex_dec(const QString& text)
{
    const TextReading reading =
        readDigits(text, 16, hexDigitValue, TextFault::NotHexadecimal, TextFault::AboveHexLimit);
    // The value is at most 7FFF, so the narrowing loses nothing; a fault brings 0 here.
    resultat_conversion = qint16(reading.value);
    return reading.fault;
}

TextReading readDecimalText(const QString& text)
{
    // Without this test an empty text would pass as 0, since readDigits accepts it.
    if (text.isEmpty())
        return {0, TextFault::NotDecimal};
    return readDigits(text, 10, decimalDigitValue, TextFault::NotDecimal,
                      TextFault::AboveDecimalLimit);
}

QString withTwoDigitsAtLeast(const QString& text)
{
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}
