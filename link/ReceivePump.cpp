#include "ReceivePump.h"

#include "RawLog.h"
#include "SerialLink.h"

namespace {

inline constexpr int kTimer2IntervalMs = 150;
const QByteArray kFrameTag = QByteArrayLiteral("nbr:");

} // namespace

ReceivePump::ReceivePump(SerialLink& link, ReceiveBuffer& Text2, RawLog& log, QObject* parent)
    : QObject(parent), m_link(link), m_text2(Text2), m_log(log)
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setSingleShot(true);
    m_timer2.setInterval(kTimer2IntervalMs);
    connect(&m_timer2, &QTimer::timeout, this, &ReceivePump::Timer2_Timer);
}

void ReceivePump::setTickHooks(std::function<void()> efface_leds,
                               std::function<void(const QByteArray&)> traite_trame)
{
    m_effaceLeds = std::move(efface_leds);
    m_traiteTrame = std::move(traite_trame);
}

void ReceivePump::MSComm1_OnComm(int event)
{
    if (event == kComEvReceive)
        arm();
}

void ReceivePump::arm()
{
    if (!m_timer2.isActive())
        m_timer2.start();
}

void ReceivePump::disarm()
{
    m_timer2.stop();
}

void ReceivePump::Timer2_Timer()
{
    if (m_effaceLeds)
        m_effaceLeds();
    m_text2.clear();
    if (!m_link.isOpen())
        m_link.open(SerialLink::Report::Silent);
    const QByteArray text = m_link.readAll();
    m_text2.set(text);
    if (m_log.isOpen())
        m_log.append(text);
    if (m_text2.startsWith(kFrameTag) && m_traiteTrame)
        m_traiteTrame(text);
    disarm();
}
