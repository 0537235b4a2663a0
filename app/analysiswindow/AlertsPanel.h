#pragma once

#include "AlertEvent.h"

#include <QWidget>

class AlertLogView;
class LiveAlerts;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The "Alertes" panel: the user's rules, each switched on or off by its box, the line where
// one is written, added, changed or removed (a refusal says why, with its column), the sound
// option, and the log of what fired. It edits the live alerts' rules; the window tells it
// which log to show, the live one or a recording's.
class AlertsPanel : public QWidget {
    Q_OBJECT
public:
    explicit AlertsPanel(LiveAlerts& alerts, QWidget* parent = nullptr);

    void showLog(const QList<AlertEvent>& events);

signals:
    void timePicked(qint64 timeMs); // a line of the log

private:
    void showRules();
    void ruleSelected();
    void enablePicked();
    void showRefusal(const std::optional<QString>& refusal);
    void addRule();
    void replaceRule();
    void removeRule();

    LiveAlerts& m_alerts;
    QListWidget* m_rules = nullptr;   // alertRules
    QLineEdit* m_text = nullptr;      // alertRuleText
    QPushButton* m_add = nullptr;     // addRule
    QPushButton* m_replace = nullptr; // replaceRule
    QPushButton* m_remove = nullptr;  // removeRule
    QCheckBox* m_sound = nullptr;     // alertSound
    QLabel* m_refusal = nullptr;      // alertRefusal
    AlertLogView* m_log = nullptr;    // alertLog
};
