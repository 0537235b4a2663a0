#pragma once

#include "ReceiveBuffer.h"
#include "TokenWait.h"

#include <QObject>

#include <functional>
#include <optional>

// The three exchanges that configure the board: the parameters' transfer, the EEPROM
// read-back and the radio module's identifier. Each runs to its end inside the call; its
// waits let events run, so another exchange may run whole inside one of them, and when this
// object is destroyed during a wait the exchange returns without touching anything.
class BoardExchanges : public QObject {
    Q_OBJECT
public:
    // False when the port is closed: the board then never answers and the wait runs out.
    using PortWriter = std::function<bool(const QByteArray&)>;

    enum class Outcome {
        Done,
        NoOpeningToken, // the board never said it was ready: nothing was sent
        NoAnswer,       // the board opened the exchange but did not answer what was sent
        Abandoned,      // this object was destroyed during a wait
    };
    Q_ENUM(Outcome)

    // Text2 belongs to the link and outlives this object.
    BoardExchanges(ReceiveBuffer& Text2, PortWriter writeToPort, QObject* parent = nullptr);

    void setTiming(const ExchangeTiming& timing) { m_timing = timing; }

    // Sends "param" and the eleven parameter bytes once the board says "PROG", and waits while
    // the board stores them.
    Outcome transfer(const QByteArray& parameterBytes);
    // Asks for the EEPROM dump once the board says "eeprom".
    Outcome readBack();
    // Asks for the radio module's identifier once the board shows its banner.
    Outcome askIdentifier();

signals:
    void statusChanged(const QString& text);
    // The board answered: the status shows in red from now on.
    void boardAnswered();
    // The EEPROM dump as the board sent it, "data" first.
    void dumpReceived(const QByteArray& dump);
    // The board's whole answer, "ID:" first, and the identifier after that token.
    void identifierReceived(const QString& answer, const QString& identifier);

private:
    // Nothing when the token came; otherwise how the exchange ends.
    std::optional<Outcome> waitForOpening(const char* token);
    std::optional<Outcome> waitForAnswer(const char* token, std::chrono::milliseconds limit);
    // A closed port refuses quietly: the board then never answers and the wait times out.
    void send(const QByteArray& bytes) { m_writeToPort(bytes); }
    void sendMessage(const char* message);

    ReceiveBuffer& m_Text2;
    PortWriter m_writeToPort;
    ExchangeTiming m_timing;
};
