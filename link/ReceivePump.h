#pragma once

#include "ReceiveBuffer.h"

#include <QObject>
#include <QTimer>

class RawLog;
class SerialLink;

// The port's receive event code for "received characters are waiting".
inline constexpr int kComEvReceive = 2;

// Collects what the board sends: the first receive event arms the one-shot Timer2, and its
// tick reads one frame's worth of what has arrived into the receive buffer, logs it and hands
// a scan frame on. Arming an armed timer keeps its due time, so a steady stream still gets
// ticks; a frame left for the next tick arms it for 150 ms after that frame's first byte.
class ReceivePump : public QObject {
    Q_OBJECT
public:
    ReceivePump(SerialLink& link, ReceiveBuffer& Text2, RawLog& log, QObject* parent = nullptr);

    void MSComm1_OnComm(int event);
    void Timer2_Timer();

    void arm();
    void disarm();

signals:
    // First step of every tick: the LEDs go out unless memorisation holds them.
    void tickStarted();
    // A tick read a scan frame: the whole text it read, which begins with the tag.
    void scanFrame(const QByteArray& text);

private:
    void armForWaitingFrame();

    SerialLink& m_link;
    ReceiveBuffer& m_text2;
    RawLog& m_log;
    QTimer m_timer2{this}; // a child, so that it can be found by its name
};
