/*
 * Drives two signals from a one-second timer that starts with the object, so the first tick comes
 * a second later.
 */
#include "HintClock.h"

#include "TimeFormat.h"

namespace {

constexpr int kTickMs = 1000;

} // namespace

HintClock::HintClock(QObject* parent) : QObject(parent)
{
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(kTickMs);
    connect(&m_timer1, &QTimer::timeout, this, &HintClock::Timer1_Timer);
    m_timer1.start();
}

QString HintClock::clockText(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, timeFormatWithSeconds(locale));
}

void HintClock::Timer1_Timer()
{
    emit clockTextChanged(clockText(m_now(), m_locale));
    // m_hintShown starts true, so the first tick emits false.
    m_hintShown = !m_hintShown;
    emit hintShownChanged(m_hintShown);
}
