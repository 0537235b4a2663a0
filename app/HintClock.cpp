#include "HintClock.h"

#include "Caption.h"

namespace {

constexpr int kTickMs = 1000;

// The long time format carries the seconds, and also the time zone ('t'), which a clock
// in the status bar does not need. Quoted text is kept as it is.
QString withoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            kept += c;
    }
    return kept.trimmed();
}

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
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

void HintClock::Timer1_Timer()
{
    m_clock->setCaption(clockText(m_now(), m_locale));
    m_hintShown = !m_hintShown;
    m_hint->setVisible(m_hintShown);
}
