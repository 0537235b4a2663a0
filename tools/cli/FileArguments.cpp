#include "FileArguments.h"

#include "ArgumentReader.h"
#include "NumberArguments.h"

std::optional<QString> theOneFile(const ReadArguments& read, QString* error)
{
    if (read.positionals.size() == 1)
        return read.positionals.first();
    *error = read.positionals.isEmpty() ? QStringLiteral("fichier manquant")
                                        : QStringLiteral("un seul fichier à la fois");
    return std::nullopt;
}

bool readThresholdOption(const ReadArguments& read, int* level, QString* error)
{
    const auto text = read.value(QStringLiteral("--threshold"));
    if (!text)
        return true;
    const auto value = readWholeNumber(*text, kLowestThresholdArgument, kHighestThresholdArgument);
    if (!value) {
        *error = QStringLiteral("seuil « %1 » invalide : un niveau de %2 à %3")
                     .arg(*text)
                     .arg(kLowestThresholdArgument)
                     .arg(kHighestThresholdArgument);
        return false;
    }
    *level = int(*value);
    return true;
}
