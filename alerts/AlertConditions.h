#pragma once

#include "AlertRule.h"
#include "AlertStretch.h"
#include "SourceKinds.h"
#include "Sweep.h"

#include <memory>

// How one rule's condition follows the sweeps and the passing of time, and when its alert
// starts and ends. Times never go back.
class AlertCondition {
public:
    using Change = AlertStretch::Change;

    virtual ~AlertCondition() = default;

    // A sweep, with the sources active once it is counted; the time up to it passes first.
    virtual QList<Change> sweep(const Sweep& sweep, const QList<ActiveSource>& sources) = 0;
    // Time went on to nowMs without a sweep.
    virtual QList<Change> timePassed(qint64 nowMs) = 0;
    // Nothing comes after lastMs.
    virtual QList<Change> finish(qint64 lastMs) = 0;
};

// The condition of a rule, occupancies counted from this threshold.
std::unique_ptr<AlertCondition> makeAlertCondition(const AlertRule& rule, int threshold);
