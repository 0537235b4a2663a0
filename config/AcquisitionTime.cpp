/*
 * Reads the delay, then the multiplier, and returns their product in a sentence, or the reason why
 * one cannot be read; the delay's fault is told first.
 */
#include "AcquisitionTime.h"

#include "BoxRefusal.h"
#include "ParameterText.h"

QString acquisitionTooltip(const QString& delayText, const QString& multiplierText)
{
    // Both readings leave their value in the same resultat_conversion, so the delay is copied
    // before the second call replaces it. Texts "10" and "2" give 16 * 2 = 32.
    const auto delayFault = convertion_hex_dec(delayText);
    const qint32 delay = resultat_conversion;
    const auto multiplierFault = convertion_hex_dec(multiplierText);
    const qint32 multiplier = resultat_conversion;

    if (delayFault)
        return QStringLiteral("Valeur tempo acqui incalculable : la tempo « %1 » %2")
            .arg(delayText, faultPhrase(*delayFault));
    if (multiplierFault)
        return QStringLiteral("Valeur tempo acqui incalculable : le coefficient « %1 » %2")
            .arg(multiplierText, faultPhrase(*multiplierFault));
    // Two values up to 7FFF: the product fits in 32 bits.
    return QStringLiteral("Valeur tempo acqui = %1 µS").arg(multiplier * delay);
}
