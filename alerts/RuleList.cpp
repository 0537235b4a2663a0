/*
 * Keeps the user's alert rules as entries that pair a text with the rule it reads as, or with the
 * reason it reads as none. Stored texts, additions and replacements are all checked by refusalOf,
 * and an edit touches the list only once that check has passed. Entries without a rule stay in the
 * stored texts but never reach the watched rules.
 */
#include "RuleList.h"

#include "RuleSyntax.h"

namespace {

// Two texts of one rule: case does not matter, nor do blanks ("level >=22" is "level >= 22").
QString sameRuleKey(const QString& text)
{
    QString key = text.toCaseFolded();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

ListedRule listed(const QString& text, bool watched)
{
    const RuleReading reading = readRule(text);
    if (!reading.rule)
        return {text, false, std::nullopt, ruleErrorText(text, reading.error)};
    return {reading.rule->text, watched, reading.rule, QString()};
}

} // namespace

RuleList::RuleList(const QStringList& texts, const QStringList& offTexts)
{
    for (const QString& text : texts) {
        // Stored twice by hand: the first is enough.
        std::optional<AlertRule> rule;
        // refusalOf also refuses a text that is no rule, but leaves rule empty then: such a text
        // goes on to be listed with its reason, and only a true duplicate is skipped.
        if (refusalOf(text, -1, &rule) && rule)
            continue;
        m_entries.append(listed(text, !offTexts.contains(text)));
    }
}

QList<AlertRule> RuleList::watchedRules() const
{
    QList<AlertRule> rules;
    for (const ListedRule& entry : m_entries) {
        if (entry.watched && entry.rule)
            rules.append(*entry.rule);
    }
    return rules;
}

QStringList RuleList::texts() const
{
    QStringList texts;
    for (const ListedRule& entry : m_entries)
        texts.append(entry.text);
    return texts;
}

QStringList RuleList::offTexts() const
{
    QStringList texts;
    for (const ListedRule& entry : m_entries) {
        // A text that is no rule is off too, so it is stored in both lists and comes back off even
        // if it reads as a rule by then.
        if (!entry.watched)
            texts.append(entry.text);
    }
    return texts;
}

std::optional<QString> RuleList::refusalOf(const QString& text, qsizetype except,
                                           std::optional<AlertRule>* rule) const
{
    const RuleReading reading = readRule(text);
    *rule = reading.rule;
    if (!reading.rule)
        return ruleErrorText(text, reading.error);
    const QString key = sameRuleKey(reading.rule->text);
    // The entry being replaced is passed over, so that a change of its case or blanks alone is not
    // refused as a duplicate of itself; -1 passes over none.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i != except && sameRuleKey(m_entries[i].text) == key)
            return QStringLiteral("règle « %1 » : déjà dans la liste").arg(reading.rule->text);
    }
    return std::nullopt;
}

std::optional<QString> RuleList::add(const QString& text)
{
    std::optional<AlertRule> rule;
    if (const auto refusal = refusalOf(text, -1, &rule))
        return refusal;
    m_entries.append({rule->text, true, rule, QString()});
    return std::nullopt;
}

std::optional<QString> RuleList::replace(qsizetype index, const QString& text)
{
    std::optional<AlertRule> rule;
    if (const auto refusal = refusalOf(text, index, &rule))
        return refusal;
    // index must be that of an entry: it is used as it comes, here as in remove and setWatched.
    ListedRule& entry = m_entries[index];
    // A rule that was off stays off; one mended from a refused text is watched.
    const bool watched = entry.watched || !entry.rule;
    entry = {rule->text, watched, rule, QString()};
    return std::nullopt;
}

void RuleList::remove(qsizetype index)
{
    m_entries.removeAt(index);
}

void RuleList::setWatched(qsizetype index, bool watched)
{
    ListedRule& entry = m_entries[index];
    entry.watched = watched && entry.rule.has_value();
}
