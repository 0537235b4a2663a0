/*
 * Rewrites the box texts from one base to the other, choosing the direction by the button's
 * caption. Each direction fills a new set of texts and collects the boxes it cannot read;
 * switchBase then throws the whole set away if there is a refusal, so the boxes never end up in
 * mixed bases.
 */
#include "BaseSwitch.h"

namespace {

BaseSwitch toDecimal(const ParameterTexts& texts)
{
    BaseSwitch result{ParameterTexts{}, QString::fromLatin1(kDecCaption), {}};
    for (int k = 0; k < kParameterCount; ++k) {
        const QString& text = texts[std::size_t(k)];
        // resultat_conversion is read only when there is no fault, and before the next turn's call
        // replaces it.
        if (const auto fault = convertion_hex_dec(text))
            result.refusals.push_back({k, text, *fault});
        else
            (*result.texts)[std::size_t(k)] =
                withTwoDigitsAtLeast(QString::number(resultat_conversion));
    }
    return result;
}

BaseSwitch toHexadecimal(const ParameterTexts& texts)
{
    BaseSwitch result{ParameterTexts{}, QString::fromLatin1(kHexCaption), {}};
    for (int k = 0; k < kParameterCount; ++k) {
        const QString& text = texts[std::size_t(k)];
        // Decimal "31" becomes "1F"; the capitals come from toUpper(), as QString::number writes
        // "1f".
        const TextReading reading = readDecimalText(text);
        if (reading.fault)
            result.refusals.push_back({k, text, *reading.fault});
        else
            (*result.texts)[std::size_t(k)] =
                withTwoDigitsAtLeast(QString::number(reading.value, 16).toUpper());
    }
    return result;
}

} // namespace

BaseSwitch switchBase(const QString& caption, const ParameterTexts& texts)
{
    BaseSwitch result;
    if (caption == QLatin1String(kHexCaption))
        result = toDecimal(texts);
    else if (caption == QLatin1String(kDecCaption))
        result = toHexadecimal(texts);
    else
        return {std::nullopt, caption, {}};
    // One refused box cancels the switch: the old caption comes back, since the boxes keep their
    // old base, and the refusals stay for the caller to report.
    if (!result.refusals.empty()) {
        result.texts.reset();
        result.caption = caption;
    }
    return result;
}
