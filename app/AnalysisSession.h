#pragma once

#include "AnalysisModel.h"
#include "LiveAlerts.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class AnalysisWindow;
class LinkHealth;

// The analysis behind the main window: a live history of every frame line the link sees and
// the alerts watched over it, both from start-up whether or not its window is open, and that
// window, made the first time the user asks for it ("Analyse ...") and raised when asked again.
class AnalysisSession : public QObject {
    Q_OBJECT
public:
    AnalysisSession(const LinkHealth& health, QObject* parent = nullptr);
    ~AnalysisSession() override;

public slots:
    void addFrameLine(const QByteArray& line, qint64 arrivedAt);
    // The level of threshold line N°1.
    void setThreshold(int level);
    void setLinkState(bool connected);
    // A click on "Analyse ...": the window opens, or comes to the front.
    void Label17_Click();

private:
    const LinkHealth& m_health;
    AnalysisModel m_live;
    LiveAlerts m_alerts;
    bool m_connected = false;
    std::unique_ptr<AnalysisWindow> m_window;
};
