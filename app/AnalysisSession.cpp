#include "AnalysisSession.h"

#include "AnalysisWindow.h"
#include "WindowSettings.h"

AnalysisSession::AnalysisSession(const LinkHealth& health, QObject* parent)
    : QObject(parent), m_health(health)
{
    // The rules are the window's options, read here once: they are watched before it opens.
    m_alerts.restore(WindowSettings());
}

AnalysisSession::~AnalysisSession() = default;

void AnalysisSession::addFrameLine(const QByteArray& line, qint64 arrivedAt)
{
    m_live.addFrameLine(line, arrivedAt);
    m_alerts.addSweep(m_live.history().newest());
    if (m_window)
        m_window->sweepAdded();
}

void AnalysisSession::setThreshold(int level)
{
    m_alerts.setThreshold(level);
    if (m_window)
        m_window->setThreshold(level); // the live model's and a recording's
    else
        m_live.setThreshold(level);
}

void AnalysisSession::setLinkState(bool connected)
{
    m_connected = connected;
    m_alerts.setLinkState(connected);
    if (m_window)
        m_window->setLinkState(connected);
}

void AnalysisSession::Label17_Click()
{
    if (!m_window) {
        // A window of its own, beside the main one rather than held above it.
        m_window = std::make_unique<AnalysisWindow>(m_live, m_alerts, m_health);
        m_window->setLinkState(m_connected);
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
