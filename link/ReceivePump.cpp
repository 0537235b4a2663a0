#include "ReceivePump.h"

#include "FrameReader.h"
#include "RawLog.h"
#include "SerialLink.h"
#include "TickText.h"

#include <algorithm>

namespace {

inline constexpr int kTimer2IntervalMs = 150;

} // namespace

ReceivePump::ReceivePump(SerialLink& link, ReceiveBuffer& Text2, RawLog& log, QObject* parent)
    : QObject(parent), m_link(link), m_text2(Text2), m_log(log)
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setSingleShot(true);
    m_timer2.setInterval(kTimer2IntervalMs);
    connect(&m_timer2, &QTimer::timeout, this, &ReceivePump::Timer2_Timer);
}

void ReceivePump::MSComm1_OnComm(int event)
{
    if (event == kComEvReceive)
        arm();
}

void ReceivePump::arm()
{
    if (!m_timer2.isActive())
        m_timer2.start(kTimer2IntervalMs);
}

void ReceivePump::disarm()
{
    m_timer2.stop();
}

void ReceivePump::Timer2_Timer()
{
    emit tickStarted();
    m_text2.clear();
    if (!m_link.isOpen())
        m_link.open(SerialLink::Report::Silent);
    m_link.drainPort();
    const QByteArray text = m_link.take(tickTextLength(m_link.waiting().bytes()));
    m_text2.set(text);
    if (m_log.isOpen())
        m_log.append(text);
    if (startsWithFrameTag(m_text2.text()))
        emit scanFrame(text);
    disarm();
    armForWaitingFrame();
}

// The next frame already waits: its tick comes 150 ms after its first byte arrived, as the
// receive event of that byte would have armed it (at once when that moment has passed).
void ReceivePump::armForWaitingFrame()
{
    const ReceiveQueue& waiting = m_link.waiting();
    if (waiting.isEmpty())
        return;
    const qint64 due = waiting.firstArrival() + kTimer2IntervalMs;
    m_timer2.start(int(std::clamp<qint64>(due - m_link.now(), 0, kTimer2IntervalMs)));
}
