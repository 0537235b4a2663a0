#pragma once

#include "ReceiveBuffer.h"
#include "SteadyClock.h"

#include <QByteArray>

#include <chrono>
#include <functional>

class QObject;

// A pause during which nothing runs: the thread sleeps.
void pause_fixe(std::chrono::milliseconds length);

// Lets pending events run (receive ticks among them), sleeping until one comes but never
// longer than a few tens of milliseconds, so that a wait reads its clock often enough.
void runPendingEvents();

// How time passes while an exchange waits for the board: a steady clock in milliseconds, and
// one step of waiting. Tests script both, so that a wait takes no real time.
struct WaitClock {
    std::function<qint64()> now = steadyMilliseconds;
    std::function<void()> step = runPendingEvents;
};

// How long the exchanges wait for the board, how they pause, and how time passes meanwhile.
// Tests shorten the times or script the clock, and watch the line during the pauses.
struct ExchangeTiming {
    std::chrono::milliseconds openingToken{10000};        // "PROG", "eeprom", the banner
    std::chrono::milliseconds answerToken{10000};         // "data", "ID:"
    std::chrono::milliseconds storedConfirmation{120000}; // "PARAM": the board writes its EEPROM
    std::chrono::milliseconds settlePause{500};           // after the opening token
    std::chrono::milliseconds dumpPause{1000};            // after "ok"
    std::function<void(std::chrono::milliseconds)> pause = pause_fixe;
    WaitClock clock;
};

enum class WaitResult {
    TokenSeen,
    TimedOut,
    Abandoned, // the owner was destroyed by an event that ran during the wait
};

// Waits until the receive buffer starts with the token (exact, case included), taking steps
// of the clock, which let events run so that receive ticks keep refilling the buffer. The
// buffer is tested before the first step. When the owner dies during a step, returns without
// touching the buffer again. The clock is a copy: its owner may die with the caller.
WaitResult attente_jeton(const ReceiveBuffer& Text2, const QByteArray& token,
                         std::chrono::milliseconds limit, const QObject& owner,
                         WaitClock clock = {});
