#pragma once

#include "HealthWatch.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class LinkHealth;
class QLabel;

// How often the health line reads the counters while the window is shown.
inline constexpr int kHealthRefreshMs = 500;

// The link's health under the analysis: frame rates, damaged frames, time since the last
// frame and, while an open link brings no frame, what to check. A line, never a box: the user
// may be busy with the board's cable or power while it shows. Below it, the window's own
// notice (a settings file left alone), which stays until the window closes.
class HealthLine : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // ms since 1970 UTC, as the counters' times

    explicit HealthLine(const LinkHealth& health, QWidget* parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    void setConnected(bool connected);
    // Reads the counters every kHealthRefreshMs while watching (the window is shown).
    void setWatching(bool watching);
    void setNotice(const QString& notice);

    void refresh();

private:
    const LinkHealth& m_health;
    HealthWatch m_watch;
    Clock m_clock;
    QTimer m_timer;
    QLabel* m_counters = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_notice = nullptr;
};
