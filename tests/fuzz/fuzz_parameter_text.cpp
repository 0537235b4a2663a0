// Parameter texts as a user types them: the hexadecimal and decimal readings accept
// exactly the texts they promise, and switching the base there and back gives the same
// values again.
#include "BaseSwitch.h"
#include "FuzzCheck.h"
#include "ParameterText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

namespace {

inline constexpr int kTextLength = 8;

// The value of a text made only of digits of the base, or -1 when it is not one or is
// larger than the readings take.
long long digitsValue(const QString& text, int base)
{
    // An empty text never enters the loop and gives 0, not -1: the hexadecimal reading is expected
    // to take it as 0, while the decimal check below rules it out on its own.
    long long value = 0;
    for (const QChar c : text) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        // The index in the digit string is the digit's value, so "a" gives 10 and is refused in
        // base 10 but taken in base 16.
        if (digit < 0 || digit >= base || c.unicode() > 0x7F)
            return -1;
        // Held at one above the largest value, where further digits keep it, so a text of any
        // length ends as too large instead of overflowing.
        value = qMin<long long>(value * base + digit, kLargestTextValue + 1);
    }
    return value > kLargestTextValue ? -1 : value;
}

QString hexText(long long value)
{
    return withTwoDigitsAtLeast(QString::number(value, 16).toUpper());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    ParameterTexts texts;
    for (QString& text : texts) {
        // The limit counts bytes: as Latin-1 each one becomes a character, as UTF-8 several may
        // join into one, which brings in characters beyond 0xFF.
        const std::string bytes = input.ConsumeRandomLengthString(kTextLength);
        text = input.ConsumeBool() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))
                                   : QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }

    bool allHex = true;
    for (const QString& text : texts) {
        const long long expected = digitsValue(text, 16);
        // A value left over from before the call, so that a refused text passes only if the
        // conversion itself sets the shared result to 0.
        resultat_conversion = 1234;
        const bool accepted = !convertion_hex_dec(text).has_value();
        fuzzCheck(accepted == (expected >= 0), "hexadecimal texts are accepted exactly");
        fuzzCheck(resultat_conversion == (accepted ? expected : 0),
                  "the hexadecimal value, or 0 for a refused text");
        const TextReading decimal = readDecimalText(text);
        const long long decimalExpected = text.isEmpty() ? -1 : digitsValue(text, 10);
        fuzzCheck(!decimal.fault == (decimalExpected >= 0), "decimal texts are accepted exactly");
        fuzzCheck(decimal.value == (decimal.fault ? 0 : decimalExpected), "the decimal value");
        allHex = allHex && accepted;
    }

    const BaseSwitch toDecimal = switchBase(QString::fromLatin1(kHexCaption), texts);
    fuzzCheck(toDecimal.texts.has_value() == allHex, "the boxes switch all together or not at all");
    fuzzCheck(toDecimal.caption == QLatin1String(allHex ? kDecCaption : kHexCaption),
              "the caption follows the switch");
    fuzzCheck(toDecimal.refusals.empty() == allHex, "a box that stops the switch is named");
    if (toDecimal.texts) {
        const BaseSwitch back = switchBase(QString::fromLatin1(kDecCaption), *toDecimal.texts);
        fuzzCheck(back.texts.has_value() && back.caption == QLatin1String(kHexCaption),
                  "decimal texts written by the switch switch back");
        // Values are compared, not the typed texts, since case and leading zeros do not survive:
        // "f" becomes 15 in decimal and comes back as "0F".
        for (int k = 0; k < kParameterCount; ++k)
            fuzzCheck((*back.texts)[std::size_t(k)] ==
                          hexText(digitsValue(texts[std::size_t(k)], 16)),
                      "there and back gives the same value in two-digit hexadecimal");
    }
    const BaseSwitch other = switchBase(QString::fromLatin1("Hex"), texts);
    fuzzCheck(!other.texts && other.caption == QLatin1String("Hex"),
              "another caption changes nothing");
    return 0;
}
