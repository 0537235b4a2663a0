#pragma once

#include "AlertEvent.h"
#include "AlertRule.h"
#include "Sweep.h"

#include <QList>

#include <memory>
#include <optional>
#include <vector>

class AlertEngine;
class SourceWatch;
class SweepSequence;

// Watches rules that change while the sweeps go on, as a user edits them: each rule has an
// engine of its own, so that adding, changing or removing one leaves the alerts of the others
// as they are; the sources on the air are told apart once for all the kind rules. Each call
// returns the alerts that started or ended, in time order, their ruleIndex in rules() (-1 for
// a rule no longer there).
class RuleWatch {
public:
    explicit RuleWatch(int threshold);
    ~RuleWatch();

    const QList<AlertRule>& rules() const { return m_rules; }
    int threshold() const { return m_threshold; }

    // Rules of different texts. A rule kept goes on; one gone ends its alert at the last time
    // seen; a new one is watched from then on.
    QList<AlertEvent> setRules(const QList<AlertRule>& rules);
    // The rules that count from the threshold (occupancies and the sources' kinds) start over
    // with it; their alerts still on end at the last time seen.
    QList<AlertEvent> setThreshold(int threshold);

    QList<AlertEvent> addSweep(const Sweep& sweep);
    QList<AlertEvent> passTime(qint64 nowMs);
    // Nothing comes any more: each alert still on ends at the last time seen, and whatever
    // comes next is a new watch, as if the rules had just been set.
    QList<AlertEvent> finish();

private:
    std::unique_ptr<AlertEngine> engineFor(const AlertRule& rule) const;
    void watchSourcesAsNeeded();
    template <typename Step> QList<AlertEvent> eachEngine(Step step);

    QList<AlertRule> m_rules;
    std::vector<std::unique_ptr<AlertEngine>> m_engines; // one per rule
    std::unique_ptr<SourceWatch> m_sources;              // while a kind rule is watched
    int m_threshold;
    std::optional<qint64> m_nowMs; // the last time seen, once the watch began
};

// The alerts a recording holds for these rules, from its first sweep to its last, as a watch
// of the file would find them.
QList<AlertEvent> replayAlerts(const SweepSequence& sweeps, const QList<AlertRule>& rules,
                               int threshold);
