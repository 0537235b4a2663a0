#pragma once

#include "AlertRule.h"

#include <QList>
#include <QStringList>

#include <optional>

// A rule of the user's list: its text, whether it is watched, and what it reads as. A stored
// text that is no rule (edited by hand, or from another version) is kept, off, with the
// reason, so that the user can mend it rather than lose it.
struct ListedRule {
    QString text;
    bool watched = true;
    std::optional<AlertRule> rule;
    QString refusal; // when there is no rule
};

// The user's alert rules as the window edits them: added, changed, removed, switched on and
// off. A text that is not a rule, or a rule already listed (case aside), is refused with the
// reason in French, and the list stays as it was.
class RuleList {
public:
    RuleList() = default;
    // As stored: every rule's text, and the texts of those switched off.
    RuleList(const QStringList& texts, const QStringList& offTexts);

    const QList<ListedRule>& entries() const { return m_entries; }
    // The rules watched, in the list's order.
    QList<AlertRule> watchedRules() const;
    QStringList texts() const;
    QStringList offTexts() const;

    // Each returns why the text was refused; nothing when it was taken.
    std::optional<QString> add(const QString& text);
    std::optional<QString> replace(qsizetype index, const QString& text);
    void remove(qsizetype index);
    // A text that is no rule stays off.
    void setWatched(qsizetype index, bool watched);

private:
    // The rule the text reads as, unless another entry than `except` holds it already.
    std::optional<QString> refusalOf(const QString& text, qsizetype except,
                                     std::optional<AlertRule>* rule) const;

    QList<ListedRule> m_entries;
};
