#include "HintClock.h"

#include "Caption.h"
#include "TimeFormat.h"

namespace {

constexpr int kTickMs = 1000;

} // namespace

HintClock::HintClock(Caption* Label14, QWidget* Label2_2, QObject* parent)
    : QObject(parent), m_clock(Label14), m_hint(Label2_2)
{
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, &HintClock::Timer1_Timer);
    Timer1->start();
}

QString HintClock::clockText(const QTime& time, const QLocale& locale)
{
    return locale.toString(time, timeFormatWithSeconds(locale));
}

void HintClock::Timer1_Timer()
{
    m_clock->setCaption(clockText(m_now(), m_locale));
    m_hintShown = !m_hintShown;
    m_hint->setVisible(m_hintShown);
}
