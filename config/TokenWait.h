#pragma once

#include "ReceiveBuffer.h"

#include <QByteArray>

#include <chrono>
#include <functional>

class QObject;

// A pause during which nothing runs: the thread sleeps.
void pause_fixe(std::chrono::milliseconds length);

// How long the exchanges wait for the board, and how they pause. Tests shorten the times and
// watch the line during the pauses.
struct ExchangeTiming {
    std::chrono::milliseconds openingToken{10000};        // "PROG", "eeprom", the banner
    std::chrono::milliseconds answerToken{10000};         // "data", "ID:"
    std::chrono::milliseconds storedConfirmation{120000}; // "PARAM": the board writes its EEPROM
    std::chrono::milliseconds settlePause{500};           // after the opening token
    std::chrono::milliseconds dumpPause{1000};            // after "ok"
    std::function<void(std::chrono::milliseconds)> pause = pause_fixe;
};

enum class WaitResult {
    TokenSeen,
    TimedOut,
    Abandoned, // the owner was destroyed by an event that ran during the wait
};

// Waits until the receive buffer starts with the token (exact, case included), letting
// pending events run so that receive ticks keep refilling it. The buffer is tested before
// anything runs. Sleeps between events, waking at least every few tens of milliseconds to
// read a monotonic clock. When the owner dies during the wait, returns without touching
// the buffer again.
WaitResult attente_jeton(const ReceiveBuffer& Text2, const QByteArray& token,
                         std::chrono::milliseconds limit, const QObject& owner);
