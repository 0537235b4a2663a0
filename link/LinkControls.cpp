#include "LinkControls.h"

#include "Colours.h"
#include "GraphicButton.h"
#include "PortMapping.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;

} // namespace

LinkControls::LinkControls(QComboBox* Combo1, GraphicButton* Command10, QCheckBox* Check2,
                           ReceiveBuffer& Text2, const QString& programFolder, QObject* parent)
    : QObject(parent), m_combo1(Combo1), m_command10(Command10), m_check2(Check2),
      m_log(programFolder), m_pump(m_link, Text2, m_log)
{
    // Only a choice from the list picks a port: the program raises the handler itself when
    // it selects an entry.
    connect(m_combo1, &QComboBox::activated, this, &LinkControls::Combo1_Click);
    connect(m_command10, &GraphicButton::mouseDown, this, &LinkControls::Command10_MouseDown);
    connect(m_check2, &QCheckBox::clicked, this, &LinkControls::Check2_Click);
    connect(&m_link, &SerialLink::received, this, [this] { m_pump.MSComm1_OnComm(kComEvReceive); });
    connect(&m_link, &SerialLink::problem, this, &LinkControls::problem);
    connect(&m_link, &SerialLink::bytesReceived, &m_health, &LinkHealth::countBytes);
    connect(&m_link, &SerialLink::frameLineReceived, &m_health, &LinkHealth::countFrameLine);
    connect(&m_pump, &ReceivePump::scanFrame, &m_health, &LinkHealth::countFrameShown);
    connect(&m_log, &RawLog::problem, this, &LinkControls::onLogProblem);
}

void LinkControls::setDeviceOverrides(const QMap<int, QString>& overrides)
{
    m_link.setDeviceOverrides(overrides);
}

void LinkControls::closeIfOpen()
{
    m_link.setWantConnected(false); // a port closed for quitting must not come back
    if (m_link.isOpen())
        m_link.close();
}

void LinkControls::Combo1_Click()
{
    const int number = m_combo1->currentIndex() + ports::kFirstPort;
    if (!ports::isPortNumber(number))
        return;
    // Changing the port of an open link moves the link to the new port.
    const bool wasOpen = m_link.isOpen();
    if (wasOpen)
        m_link.close();
    m_link.setPortNumber(number);
    if (wasOpen)
        m_link.open(SerialLink::Report::User);
}

void LinkControls::Command10_MouseDown(int button)
{
    if (button == kLeftButton) {
        m_link.setWantConnected(true);
        if (!m_link.isOpen())
            m_link.open(SerialLink::Report::User);
        m_command10->setBackColor(colour::kLightGreen);
        m_pump.arm();
    }
    if (button == kRightButton) {
        m_link.setWantConnected(false);
        if (m_link.isOpen())
            m_link.close();
        m_command10->setBackColor(colour::kButtonFace);
        m_pump.disarm();
    }
}

void LinkControls::Check2_Click()
{
    if (m_check2->isChecked())
        m_log.open();
    else
        m_log.close();
}

void LinkControls::onLogProblem(const QString& message)
{
    // The log is closed by now; a ticked box would claim that logging goes on.
    m_check2->setChecked(false);
    emit logProblem(message);
}
