/*
 * Runs one AlertEngine per rule, with m_rules and m_engines matched by index. A sweep first
 * updates the latest time and the shared source list, then goes through each engine, whose events
 * are renumbered and merged in time order. Edits and threshold changes replace just the engines
 * they touch, and a new engine is given the latest time so that it starts from there. The source
 * watch exists only while a kind rule needs it.
 */
#include "RuleWatch.h"

#include "AlertEngine.h"
#include "SourceWatch.h"
#include "SweepSequence.h"

#include <algorithm>

namespace {

bool countsFromThreshold(const AlertRule& rule)
{
    return std::holds_alternative<OccupancyRule>(rule.condition) ||
           std::holds_alternative<KindRule>(rule.condition);
}

bool readsSources(const AlertRule& rule)
{
    return std::holds_alternative<KindRule>(rule.condition);
}

// The sort is stable, so events of the same time stay in rule order.
void inTimeOrder(QList<AlertEvent>& events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const AlertEvent& a, const AlertEvent& b) { return a.timeMs < b.timeMs; });
}

} // namespace

RuleWatch::RuleWatch(int threshold) : m_threshold(threshold) {}

// Defined here because the header only forward declares AlertEngine and SourceWatch, and
// unique_ptr needs their full types to delete them.
RuleWatch::~RuleWatch() = default;

std::unique_ptr<AlertEngine> RuleWatch::engineFor(const AlertRule& rule) const
{
    auto engine = std::make_unique<AlertEngine>(QList<AlertRule>{rule}, m_threshold);
    // Watching begins now; nothing has had the time to fire.
    if (m_nowMs)
        engine->passTime(*m_nowMs);
    return engine;
}

void RuleWatch::watchSourcesAsNeeded()
{
    if (!std::any_of(m_rules.cbegin(), m_rules.cend(), readsSources))
        m_sources.reset();
    else if (!m_sources)
        m_sources = std::make_unique<SourceWatch>(m_threshold);
}

template <typename Step> QList<AlertEvent> RuleWatch::eachEngine(Step step)
{
    QList<AlertEvent> events;
    for (std::size_t i = 0; i < m_engines.size(); ++i) {
        // An engine holds a single rule, so the index in rules() has to be written over whatever
        // it reports.
        for (AlertEvent event : step(i, *m_engines[i])) {
            event.ruleIndex = int(i);
            events.append(event);
        }
    }
    inTimeOrder(events);
    return events;
}

QList<AlertEvent> RuleWatch::setRules(const QList<AlertRule>& rules)
{
    std::vector<std::unique_ptr<AlertEngine>> engines;
    for (const AlertRule& rule : rules) {
        // Rules are matched by text, so a rule that merely changed place keeps its engine and its
        // running alert. Going from A, B to B, C moves B's engine to index 0, builds one for C and
        // finishes A's with index -1. Texts must differ, since an engine can be moved out only
        // once.
        const auto kept =
            std::find_if(m_rules.cbegin(), m_rules.cend(),
                         [&rule](const AlertRule& old) { return old.text == rule.text; });
        engines.push_back(kept == m_rules.cend()
                              ? engineFor(rule)
                              : std::move(m_engines[std::size_t(kept - m_rules.cbegin())]));
    }
    QList<AlertEvent> events;
    for (const std::unique_ptr<AlertEngine>& gone : m_engines) {
        if (!gone)
            continue; // moved to the new rules
        for (AlertEvent event : gone->finish()) {
            event.ruleIndex = -1;
            events.append(event);
        }
    }
    m_rules = rules;
    m_engines = std::move(engines);
    watchSourcesAsNeeded();
    inTimeOrder(events);
    return events;
}

QList<AlertEvent> RuleWatch::setThreshold(int threshold)
{
    if (threshold == m_threshold)
        return {};
    m_threshold = threshold;
    // The source watch took its threshold when built, so it is dropped first and rebuilt with the
    // new one if a kind rule remains.
    m_sources.reset();
    watchSourcesAsNeeded();
    return eachEngine([this](std::size_t i, AlertEngine& engine) {
        if (!countsFromThreshold(m_rules.at(qsizetype(i))))
            return QList<AlertEvent>();
        // The old engine must finish before it is replaced: the assignment destroys it, and the
        // reference with it.
        QList<AlertEvent> ended = engine.finish();
        m_engines[i] = engineFor(m_rules.at(qsizetype(i)));
        return ended;
    });
}

QList<AlertEvent> RuleWatch::addSweep(const Sweep& sweep)
{
    // The latest time never goes back, even if a sweep carries an earlier one.
    m_nowMs = std::max(sweep.timeMs, m_nowMs.value_or(sweep.timeMs));
    const QList<ActiveSource> active =
        m_sources ? m_sources->addSweep(sweep) : QList<ActiveSource>();
    return eachEngine(
        [&](std::size_t, AlertEngine& engine) { return engine.addSweep(sweep, active); });
}

QList<AlertEvent> RuleWatch::passTime(qint64 nowMs)
{
    m_nowMs = std::max(nowMs, m_nowMs.value_or(nowMs));
    return eachEngine([nowMs](std::size_t, AlertEngine& engine) { return engine.passTime(nowMs); });
}

QList<AlertEvent> RuleWatch::finish()
{
    const QList<AlertEvent> events =
        eachEngine([](std::size_t, AlertEngine& engine) { return engine.finish(); });
    // Cleared before the engines are rebuilt, or engineFor() would start them at the old watch's
    // last time.
    m_nowMs.reset();
    for (std::size_t i = 0; i < m_engines.size(); ++i)
        m_engines[i] = engineFor(m_rules.at(qsizetype(i)));
    m_sources.reset();
    watchSourcesAsNeeded();
    return events;
}

QList<AlertEvent> replayAlerts(const SweepSequence& sweeps, const QList<AlertRule>& rules,
                               int threshold)
{
    RuleWatch watch(threshold);
    watch.setRules(rules);
    QList<AlertEvent> events;
    for (qsizetype i = 0; i < sweeps.size(); ++i)
        events.append(watch.addSweep(sweeps.at(i)));
    events.append(watch.finish());
    return events;
}
