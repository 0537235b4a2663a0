#include "RuleArguments.h"

#include "AnalysisModel.h"
#include "NumberArguments.h"
#include "RuleSyntax.h"
#include "SourceWatch.h"

std::optional<QList<AlertRule>> readRuleArguments(const QStringList& texts, QString* error)
{
    QList<AlertRule> rules;
    for (const QString& text : texts) {
        const RuleReading reading = readRule(text);
        if (!reading.rule) {
            *error = ruleErrorText(text, reading.error);
            return std::nullopt;
        }
        rules.append(*reading.rule);
    }
    return rules;
}

std::optional<int> readThresholdArgument(const ReadArguments& read, const QString& option,
                                         QString* error)
{
    const auto text = read.value(option);
    if (!text)
        return kStartThreshold;
    const auto level = readWholeNumber(*text, kLowestThreshold, kHighestThreshold);
    if (!level) {
        *error = QStringLiteral("seuil « %1 » invalide : un niveau de %2 à %3")
                     .arg(*text)
                     .arg(kLowestThreshold)
                     .arg(kHighestThreshold);
        return std::nullopt;
    }
    return int(*level);
}

std::optional<QString> kindRulesRefusal(const QList<AlertRule>& rules)
{
    for (const AlertRule& rule : rules) {
        if (std::holds_alternative<KindRule>(rule.condition) && !makeSourceWatch(0))
            return QStringLiteral("règle « %1 » : cette version ne reconnaît pas encore les "
                                  "types de source")
                .arg(rule.text);
    }
    return std::nullopt;
}
