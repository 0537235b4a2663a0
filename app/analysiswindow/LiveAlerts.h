#pragma once

#include "AlertLog.h"
#include "RuleList.h"
#include "RuleWatch.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class DesktopNotifier;
class WindowSettings;

// How often the clock is read for the rules on time passing (no-frames), as `watch` does.
inline constexpr int kAlertClockMs = 250;
// Threshold line N°1 is dragged a level at a time: the rules that count from it start over
// once it has stayed put that long, not at every step.
inline constexpr int kThresholdSettleMs = 1000;

// The alerts watched over the live sweeps from start-up, whether the analysis window is open
// or not, since the point is to watch the band unattended: the user's rules, what they fired
// (the log the window lists and marks on the waterfall), a desktop notification at each start
// and, if the user asked for it, a sound. Time passing is watched while the link is open;
// closing it ends the alerts still on.
//
// Wiring: addSweep() with each sweep the live model keeps, setThreshold() when threshold line
// N°1 moves, setLinkState() when the link opens or closes.
class LiveAlerts : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // ms since 1970 UTC, as the sweeps' times
    using Sound = std::function<void()>;

    explicit LiveAlerts(QObject* parent = nullptr);
    ~LiveAlerts() override;

    // Tests set the clock and hear the sound.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setSound(Sound sound) { m_sound = std::move(sound); }

    // The rules and the sound option, from the window's settings and back.
    void restore(const WindowSettings& settings);
    void store(WindowSettings& settings) const;

    const RuleList& rules() const { return m_rules; }
    // Each edit returns why the text was refused, in French; nothing when it was taken.
    std::optional<QString> addRule(const QString& text);
    std::optional<QString> replaceRule(qsizetype index, const QString& text);
    void removeRule(qsizetype index);
    void setRuleWatched(qsizetype index, bool watched);
    bool soundOn() const { return m_soundOn; }
    void setSoundOn(bool on);

    // The threshold the rules count from.
    int threshold() const { return m_watch.threshold(); }
    const AlertLog& log() const { return m_log; }

public slots:
    void addSweep(const Sweep& sweep);
    void setThreshold(int level);
    void setLinkState(bool connected);

signals:
    void rulesChanged();     // the list or the sound option
    void thresholdChanged(); // the rules count from another threshold
    void logChanged();

private:
    void watchRules();
    void runClock();
    void readClock();
    void deliver(const QList<AlertEvent>& events);

    RuleList m_rules;
    RuleWatch m_watch;
    AlertLog m_log;
    DesktopNotifier* m_notifier = nullptr; // a child
    Clock m_clock;
    Sound m_sound;
    QTimer m_clockTimer;
    QTimer m_thresholdSettle;
    int m_settlingThreshold = 0;
    bool m_connected = false;
    bool m_soundOn = false;
};
