#pragma once

#include <QLocale>
#include <QObject>
#include <QTime>
#include <QTimer>

#include <functional>

// Once a second (Timer1): tells the time of day for the status bar's clock and toggles the
// hint that asks for the board's switch to be set to ON.
class HintClock : public QObject {
    Q_OBJECT
public:
    using TimeSource = std::function<QTime()>;

    explicit HintClock(QObject* parent = nullptr);

    // Tests set the clock and the locale the time is shown in.
    void setTimeSource(TimeSource now) { m_now = std::move(now); }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    // The locale's own time format, with seconds and without the time zone.
    static QString clockText(const QTime& time, const QLocale& locale);

public slots:
    void Timer1_Timer();

signals:
    void clockTextChanged(const QString& text);
    // The hint's own state: it blinks on behind a hidden panel too.
    void hintShownChanged(bool shown);

private:
    QTimer m_timer1{this}; // a child, so that it can be found by its name
    bool m_hintShown = true;
    TimeSource m_now = [] { return QTime::currentTime(); };
    QLocale m_locale = QLocale::system();
};
