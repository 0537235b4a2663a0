#pragma once

#include <QLocale>
#include <QObject>
#include <QTime>
#include <QTimer>

#include <functional>

class Caption;

// Once a second: shows the time of day in the status bar and toggles the hint that asks
// for the board's switch to be set to ON.
class HintClock : public QObject {
    Q_OBJECT
public:
    using TimeSource = std::function<QTime()>;

    HintClock(Caption* Label14, QWidget* Label2_2, QObject* parent = nullptr);

    void Timer1_Timer();

    // Tests set the clock and the locale the time is shown in.
    void setTimeSource(TimeSource now) { m_now = std::move(now); }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    // The locale's own time format, with seconds and without the time zone.
    static QString clockText(const QTime& time, const QLocale& locale);

    QTimer* const Timer1 = new QTimer(this);

private:
    Caption* m_clock;
    QWidget* m_hint;
    // The hint's own state: isVisible() is false while its panel is hidden, yet the
    // blinking goes on behind it.
    bool m_hintShown = true;
    TimeSource m_now = [] { return QTime::currentTime(); };
    QLocale m_locale = QLocale::system();
};
