#pragma once

#include "Eeprom.h"
#include "FrameFormat.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

// What the user asks a board switched to "ON" to announce.
enum class Announcement { Prog, Eeprom, Banner };

std::optional<Announcement> announcementFromName(const QString& name); // prog, eeprom, banner

// What the board does after one event of an exchange.
struct ExchangeStep {
    QList<QByteArray> answers; // each goes on the line alone, with a quiet line around it
    QStringList events;        // what happened, for the log
    bool eepromChanged = false;
};

// The board's side of the configuration exchanges: takes the announcements the user asks for
// and the bytes the program sends, and says what to answer. Bytes may come in any pieces.
class ExchangeMachine {
public:
    enum class State {
        Idle,
        AwaitingParameters,  // after "PROG": "param" and 11 bytes
        AwaitingDumpRequest, // after "eeprom": "vidage" 01 01 01
        AwaitingOk,          // after the dump: "ok" 01 01 01
        AwaitingAck,         // then "ACK" 01 01 01
        AwaitingIdRequest,   // after the banner: "ID" 01 01 01
    };

    ExchangeMachine(Eeprom eeprom, QByteArray identifier, LineEnd lineEnd);

    ExchangeStep announce(Announcement announcement);
    ExchangeStep receive(const QByteArray& bytes);

    State state() const { return m_state; }
    const Eeprom& eeprom() const { return m_eeprom; }

private:
    // The bytes that follow message once it and trailingBytes more have arrived.
    std::optional<QByteArray> take(const QByteArray& message, int trailingBytes,
                                   QStringList& events);
    bool step(ExchangeStep& result); // false when more input is needed

    Eeprom m_eeprom;
    QByteArray m_identifier;
    LineEnd m_lineEnd;
    State m_state = State::Idle;
    QByteArray m_input;
};
