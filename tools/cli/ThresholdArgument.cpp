/*
 * Tells an absent option, which gives the start-up level, from an unreadable or out-of-range one,
 * which gives no value and a message.
 */
#include "ThresholdArgument.h"

#include "AnalysisModel.h"
#include "NumberArguments.h"

std::optional<int> readThresholdArgument(const ReadArguments& read, QString* error)
{
    const auto text = read.value(kThresholdOption);
    if (!text)
        return kStartThreshold;
    const auto level = readWholeNumber(*text, kLowestThreshold, kHighestThreshold);
    // *error is left untouched on the other paths.
    if (!level) {
        *error = QStringLiteral("seuil « %1 » invalide : un niveau de %2 à %3")
                     .arg(*text)
                     .arg(kLowestThreshold)
                     .arg(kHighestThreshold);
        return std::nullopt;
    }
    return int(*level);
}
