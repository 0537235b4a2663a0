/*
 * Turns the --rule texts into rules in the order given, then reads the threshold, stopping at the
 * first refusal so that *error holds a single message.
 */
#include "RuleArguments.h"

#include "RuleSyntax.h"
#include "ThresholdArgument.h"

namespace {

const QString kRule = QStringLiteral("--rule");

} // namespace

QList<CommandOption> ruleOptions()
{
    return {{{kRule}, true}, {{kThresholdOption}, true}};
}

std::optional<RuleArguments> readRuleArguments(const ReadArguments& read, QString* error)
{
    RuleArguments arguments;
    for (const QString& text : read.everyValue.value(kRule)) {
        const RuleReading reading = readRule(text);
        if (!reading.rule) {
            *error = ruleErrorText(text, reading.error);
            return std::nullopt;
        }
        arguments.rules.append(*reading.rule);
    }
    // The helper receives error too, so its refusal is passed on as it stands.
    const auto threshold = readThresholdArgument(read, error);
    if (!threshold)
        return std::nullopt;
    arguments.threshold = *threshold;
    return arguments;
}
