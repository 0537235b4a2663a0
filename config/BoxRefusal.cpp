/*
 * Turns refused boxes into a French message for the user: refusalReport writes one line for each
 * refusal, with the box's name from boxName, its text and the reason from faultPhrase.
 */
#include "BoxRefusal.h"

#include <QStringList>

QString faultPhrase(TextFault fault)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // fault added without a phrase.
    switch (fault) {
    case TextFault::NotHexadecimal:
        return QStringLiteral("n'est pas un nombre hexadécimal (chiffres 0 à 9 et lettres A à F "
                              "seulement)");
    case TextFault::AboveHexLimit:
        return QStringLiteral("dépasse 7FFF, la plus grande valeur admise");
    case TextFault::NotDecimal:
        return QStringLiteral("n'est pas un nombre entier décimal (chiffres 0 à 9 seulement)");
    case TextFault::AboveDecimalLimit:
        return QStringLiteral("dépasse 32767, la plus grande valeur admise");
    case TextFault::AboveByte:
        return QStringLiteral("dépasse FF (255), la plus grande valeur d'un octet");
    }
    return {};
}

QString boxName(const QString& label)
{
    // "  Tempo  : " becomes "Tempo :", then "Tempo " without its colon, and the last trim gives
    // "Tempo".
    QString name = label.simplified();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

QString refusalReport(const QString& whatDidNotHappen, const BoxRefusals& refusals,
                      const ParameterTexts& labels)
{
    QStringList lines{whatDidNotHappen};
    for (const BoxRefusal& refusal : refusals) {
        const QString name = boxName(labels.at(std::size_t(refusal.index)));
        // The three values go in with a single arg() call: chained calls would also replace a "%2"
        // or "%3" that the user typed in the box.
        lines << QStringLiteral("- %1 : « %2 » %3.")
                     .arg(name, refusal.text, faultPhrase(refusal.fault));
    }
    return lines.join(QLatin1Char('\n'));
}
