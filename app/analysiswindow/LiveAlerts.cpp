/*
 * Runs the user's alert rules over incoming sweeps and passing time, and reports what they fire.
 * Sweeps, clock ticks, rule edits, a settled threshold and the closing of the link all go through
 * the RuleWatch, and the events it returns end in deliver(), which logs them and signals each
 * start. RuleList holds what the user wrote, while the watch gets only the rules switched on, so
 * each edit of the list must be followed by watchRules().
 */
#include "LiveAlerts.h"

#include "AlertEventText.h"
#include "AnalysisModel.h"
#include "DesktopNotifier.h"
#include "WindowSettings.h"

#include <QApplication>
#include <QDateTime>

namespace {

const QString kNoticeSummary = QStringLiteral("Morvelandike : alerte");

// "« channel 40-60 level >= 22 for 5s » : canaux 41-52, niveau 27"
QString noticeBody(const AlertEvent& event)
{
    const QString facts = alertFactsText(event.facts);
    const QString rule = QStringLiteral("« %1 »").arg(event.rule);
    return facts.isEmpty() ? rule : rule + QStringLiteral(" : ") + facts;
}

} // namespace

LiveAlerts::LiveAlerts(QObject* parent)
    : QObject(parent), m_watch(kStartThreshold), m_notifier(new DesktopNotifier(this)),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_sound([] { QApplication::beep(); })
{
    m_clockTimer.setInterval(kAlertClockMs);
    m_thresholdSettle.setSingleShot(true);
    m_thresholdSettle.setInterval(kThresholdSettleMs);
    connect(&m_clockTimer, &QTimer::timeout, this, &LiveAlerts::readClock);
    // Runs once the threshold has settled. Events are delivered before thresholdChanged(), so
    // listeners find the log up to date.
    connect(&m_thresholdSettle, &QTimer::timeout, this, [this] {
        deliver(m_watch.setThreshold(m_settlingThreshold));
        emit thresholdChanged();
    });
}

LiveAlerts::~LiveAlerts() = default;

void LiveAlerts::restore(const WindowSettings& settings)
{
    m_rules = RuleList(settings.alertRules(), settings.alertRulesOff());
    // Set before watchRules(), whose rulesChanged() also tells listeners about the sound option.
    m_soundOn = settings.alertSound();
    watchRules();
}

void LiveAlerts::store(WindowSettings& settings) const
{
    settings.setAlertRules(m_rules.texts());
    settings.setAlertRulesOff(m_rules.offTexts());
    settings.setAlertSound(m_soundOn);
}

std::optional<QString> LiveAlerts::addRule(const QString& text)
{
    const std::optional<QString> refusal = m_rules.add(text);
    // A refused text leaves the watch as it is, so alerts in progress are not disturbed by a
    // typing mistake.
    if (!refusal)
        watchRules();
    return refusal;
}

std::optional<QString> LiveAlerts::replaceRule(qsizetype index, const QString& text)
{
    const std::optional<QString> refusal = m_rules.replace(index, text);
    if (!refusal)
        watchRules();
    return refusal;
}

void LiveAlerts::removeRule(qsizetype index)
{
    m_rules.remove(index);
    watchRules();
}

void LiveAlerts::setRuleWatched(qsizetype index, bool watched)
{
    m_rules.setWatched(index, watched);
    watchRules();
}

void LiveAlerts::setSoundOn(bool on)
{
    m_soundOn = on;
    emit rulesChanged();
}

void LiveAlerts::watchRules()
{
    deliver(m_watch.setRules(m_rules.watchedRules()));
    // Must follow setRules(), as the timer runs only if the watch has rules.
    runClock();
    emit rulesChanged();
}

void LiveAlerts::runClock()
{
    // Only for rules to watch, over an open link.
    if (m_connected && !m_watch.rules().isEmpty())
        m_clockTimer.start();
    else
        m_clockTimer.stop();
}

void LiveAlerts::addSweep(const Sweep& sweep)
{
    deliver(m_watch.addSweep(sweep));
}

void LiveAlerts::setThreshold(int level)
{
    m_settlingThreshold = level;
    // Starting a running timer restarts it, so only the last level counts: 20, 21 and 22 within a
    // second lead to one change, to 22.
    m_thresholdSettle.start();
}

void LiveAlerts::setLinkState(bool connected)
{
    // A repeated state is ignored, so that it neither reads the clock nor ends alerts a second
    // time.
    if (connected == m_connected)
        return;
    m_connected = connected;
    if (connected) {
        readClock(); // watching time begins
    } else {
        // The board is silent because the user closed the link: nothing to tell.
        deliver(m_watch.finish());
    }
    // Comes after m_connected is updated, since that decides whether the clock timer runs.
    runClock();
}

void LiveAlerts::readClock()
{
    deliver(m_watch.passTime(m_clock()));
}

// The log takes every event, but only starts make a notification. Three starts in one batch give
// three notifications and a single sound; an empty batch does nothing, so frequent ticks do not
// emit logChanged().
void LiveAlerts::deliver(const QList<AlertEvent>& events)
{
    if (events.isEmpty())
        return;
    m_log.add(events);
    bool started = false;
    for (const AlertEvent& event : events) {
        if (event.state != AlertEvent::State::Start)
            continue;
        started = true;
        m_notifier->notify(kNoticeSummary, noticeBody(event));
    }
    if (started && m_soundOn)
        m_sound();
    emit logChanged();
}
