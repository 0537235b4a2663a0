#pragma once

#include "ReceiveBuffer.h"

#include <QObject>
#include <QTimer>

#include <functional>

class RawLog;
class SerialLink;

// The port's receive event code for "received characters are waiting".
inline constexpr int kComEvReceive = 2;

// Collects what the board sends: the first receive event arms the one-shot Timer2, and its
// tick reads everything that has arrived into the receive buffer, logs it and hands a scan
// frame on. Arming an armed timer keeps its due time, so a steady stream still gets ticks.
class ReceivePump : public QObject {
    Q_OBJECT
public:
    ReceivePump(SerialLink& link, ReceiveBuffer& Text2, RawLog& log, QObject* parent = nullptr);

    void setTickHooks(std::function<void()> efface_leds,
                      std::function<void(const QByteArray&)> traite_trame);

    void MSComm1_OnComm(int event);
    void Timer2_Timer();

    void arm();
    void disarm();
    bool isArmed() const { return m_timer2.isActive(); }
    int remainingTime() const { return m_timer2.remainingTime(); }

private:
    SerialLink& m_link;
    ReceiveBuffer& m_text2;
    RawLog& m_log;
    QTimer m_timer2{this}; // a child, so that it can be found by its name
    std::function<void()> m_effaceLeds;
    std::function<void(const QByteArray&)> m_traiteTrame;
};
