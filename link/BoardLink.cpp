#include "BoardLink.h"

#include "MouseCodes.h"
#include "PortMapping.h"

BoardLink::BoardLink(const QString& programFolder, QObject* parent)
    : QObject(parent), m_log(programFolder), m_pump(m_link, m_text2, m_log, this)
{
    connect(&m_link, &SerialLink::received, this, [this] { m_pump.MSComm1_OnComm(kComEvReceive); });
    connect(&m_link, &SerialLink::problem, this, &BoardLink::problem);
    connect(&m_link, &SerialLink::bytesReceived, &m_health, &LinkHealth::countBytes);
    connect(&m_link, &SerialLink::frameLineReceived, &m_health, &LinkHealth::countFrameLine);
    connect(&m_link, &SerialLink::frameLineReceived, this, &BoardLink::frameLineReceived);
    connect(&m_pump, &ReceivePump::tickStarted, this, &BoardLink::tickStarted);
    connect(&m_pump, &ReceivePump::scanFrame, &m_health, &LinkHealth::countFrameShown);
    connect(&m_pump, &ReceivePump::scanFrame, this, &BoardLink::scanFrame);
    connect(&m_log, &RawLog::problem, this, &BoardLink::onLogProblem);
}

void BoardLink::setDeviceOverrides(const QMap<int, QString>& overrides)
{
    m_link.setDeviceOverrides(overrides);
}

void BoardLink::closeIfOpen()
{
    m_link.setWantConnected(false); // a port closed for quitting must not come back
    if (m_link.isOpen())
        m_link.close();
}

void BoardLink::Combo1_Click(int index)
{
    const int number = index + ports::kFirstPort;
    // The list reports every choice, the entry already selected included: choosing it again
    // must not close the link and drop what it has received.
    if (!ports::isPortNumber(number) || number == m_link.portNumber())
        return;
    // Changing the port of an open link moves the link to the new port.
    const bool wasOpen = m_link.isOpen();
    if (wasOpen)
        m_link.close();
    m_link.setPortNumber(number);
    if (wasOpen)
        m_link.open(SerialLink::Report::User);
}

void BoardLink::Command10_MouseDown(int button)
{
    if (button == mouse_codes::kLeft) {
        m_link.setWantConnected(true);
        if (!m_link.isOpen())
            m_link.open(SerialLink::Report::User);
        emit connectionAsked(true);
        m_pump.arm();
    }
    if (button == mouse_codes::kRight) {
        m_link.setWantConnected(false);
        if (m_link.isOpen())
            m_link.close();
        emit connectionAsked(false);
        m_pump.disarm();
    }
}

void BoardLink::Check2_Click(bool ticked)
{
    if (ticked)
        m_log.open();
    else
        m_log.close();
}

void BoardLink::onLogProblem(const QString& message)
{
    emit logStopped(); // the log is closed by now: a ticked box would claim it goes on
    emit logProblem(message);
}
