#pragma once

#include "ReceiveBuffer.h"
#include "TokenWait.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QMap>

#include <functional>
#include <utility>

// The board's side of the configuration exchanges with no port, thread or real time: each
// wait step is one receive tick that leaves the next scripted text in the receive buffer, one
// second later on the line's own clock. Once the script is spent the board is silent: the
// buffer keeps what it holds and only the clock moves on. What the exchanges write is
// recorded (and refused once the port is closed), and so is every pause, with what had been
// written when it began; a pause moves the clock on by its length.
class ScriptedLine {
public:
    static constexpr qint64 kTickIntervalMs = 1000;
    using Pause = std::pair<int, QByteArray>; // length in ms, what had been written

    explicit ScriptedLine(QByteArrayList ticks = {}) : m_ticks(std::move(ticks)) {}
    ScriptedLine(const ScriptedLine&) = delete;
    ScriptedLine& operator=(const ScriptedLine&) = delete;

    ReceiveBuffer& buffer() { return m_Text2; }
    void setTicks(const QByteArrayList& ticks) { m_ticks = ticks; }
    // Runs at the start of wait step `step`, counted from 0 over every wait; it may run another
    // exchange, which then takes the ticks that follow.
    void atStep(int step, std::function<void()> action)
    {
        m_actions.insert(step, std::move(action));
    }
    void closePort() { m_portOpen = false; }

    std::function<bool(const QByteArray&)> writer()
    {
        return [this](const QByteArray& bytes) {
            if (m_portOpen)
                m_written += bytes;
            return m_portOpen;
        };
    }

    // The given durations (the exchanges' own by default) on this line's clock and pauses.
    ExchangeTiming timing(ExchangeTiming durations = {})
    {
        durations.pause = [this](std::chrono::milliseconds length) {
            m_pauses.append({int(length.count()), m_written});
            m_now += length.count();
        };
        durations.clock.now = [this] { return m_now; };
        durations.clock.step = [this] { step(); };
        return durations;
    }

    const QByteArray& written() const { return m_written; }
    const QList<Pause>& pauses() const { return m_pauses; }
    qint64 elapsedMs() const { return m_now; }

private:
    void step()
    {
        if (const std::function<void()> action = m_actions.take(m_steps++))
            action();
        if (!m_ticks.isEmpty())
            m_Text2.set(m_ticks.takeFirst());
        m_now += kTickIntervalMs;
    }

    ReceiveBuffer m_Text2;
    QByteArrayList m_ticks;
    QMap<int, std::function<void()>> m_actions;
    int m_steps = 0;
    qint64 m_now = 0;
    bool m_portOpen = true;
    QByteArray m_written;
    QList<Pause> m_pauses;
};
