#pragma once

#include "AlertEvent.h"
#include "AlertRule.h"
#include "SourceKinds.h"
#include "Sweep.h"

#include <QList>

#include <memory>
#include <vector>

class AlertCondition;

// Watches rules over the sweeps as they come, at any pace, and over the passing of time
// (which a silent board needs): each call returns the alerts that started or ended, in time
// order. Times come from the sweeps' clock, the board's when live, the file's when a
// recording is replayed; a time earlier than one already seen counts as that one.
//
//     AlertEngine engine(rules, threshold);
//     engine.passTime(now);                              // watching begins
//     for each sweep: show(engine.addSweep(sweep, classifier.addSweep(sweep)));
//     every quarter second: show(engine.passTime(now));
//     at the end of a file: show(engine.finish());
class AlertEngine {
public:
    explicit AlertEngine(const QList<AlertRule>& rules, int threshold);
    ~AlertEngine();

    const QList<AlertRule>& rules() const { return m_rules; }
    // Whether a rule reads the kinds of the sources on the air.
    bool readsSources() const;

    QList<AlertEvent> addSweep(const Sweep& sweep, const QList<ActiveSource>& activeSources = {});
    QList<AlertEvent> passTime(qint64 nowMs);
    // Nothing comes any more (a file ended): each alert still on ends at the last time seen.
    QList<AlertEvent> finish();

private:
    qint64 moveClock(qint64 timeMs);
    template <typename Step> QList<AlertEvent> eachCondition(Step step);

    QList<AlertRule> m_rules;
    std::vector<std::unique_ptr<AlertCondition>> m_conditions;
    std::optional<qint64> m_nowMs;
};
