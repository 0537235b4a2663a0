/*
 * Runs each exchange as a straight sequence: wait for the board's opening token, send, wait for
 * its answer, then report by signal. The private waits return nothing to go on, or the Outcome
 * with which the exchange must return at once. All waits look at the one receive buffer, which is
 * cleared only at the start of an exchange.
 */
#include "BoardExchanges.h"

#include "BoardTokens.h"
#include "ConfigTexts.h"

BoardExchanges::BoardExchanges(ReceiveBuffer& Text2, PortWriter writeToPort, QObject* parent)
    : QObject(parent), m_Text2(Text2), m_writeToPort(std::move(writeToPort))
{
}

std::optional<BoardExchanges::Outcome> BoardExchanges::waitForOpening(const char* token)
{
    // A token left in the buffer by an earlier tick must not open this exchange.
    m_Text2.clear();
    emit statusChanged(QString::fromUtf8(config_texts::kWaitingForBoard));
    const WaitResult result =
        attente_jeton(m_Text2, token, m_timing.openingToken, *this, m_timing.clock);
    // Comes before the signals below: this object no longer exists here, so not even a member may
    // be read.
    if (result == WaitResult::Abandoned)
        return Outcome::Abandoned;
    if (result == WaitResult::TimedOut)
        return Outcome::NoOpeningToken;
    emit statusChanged(QString::fromUtf8(config_texts::kConnected));
    emit boardAnswered();
    return std::nullopt;
}

// Unlike waitForOpening, this does not clear the buffer, so an answer that came in right after the
// send is not lost.
std::optional<BoardExchanges::Outcome>
BoardExchanges::waitForAnswer(const char* token, std::chrono::milliseconds limit)
{
    const WaitResult result = attente_jeton(m_Text2, token, limit, *this, m_timing.clock);
    if (result == WaitResult::Abandoned)
        return Outcome::Abandoned;
    if (result == WaitResult::TimedOut)
        return Outcome::NoAnswer;
    return std::nullopt;
}

void BoardExchanges::sendMessage(const char* message)
{
    send(message);
    send(board_tokens::kMessageEnd);
}

// The caller gets Done only after the board confirms that it stored the bytes; NoAnswer means that
// they were sent without a confirmation.
BoardExchanges::Outcome BoardExchanges::transfer(const QByteArray& parameterBytes)
{
    if (const auto end = waitForOpening(board_tokens::kTransferOpening))
        return *end;
    m_timing.pause(m_timing.settlePause); // the board is not ready for "param" sooner
    send(board_tokens::kParametersFollow);
    // Each byte goes in its own write, and a zero byte goes like the others because the length is
    // given.
    for (const char byte : parameterBytes)
        send(QByteArray(1, byte));
    if (const auto end =
            waitForAnswer(board_tokens::kParametersStored, m_timing.storedConfirmation))
        return *end;
    emit statusChanged(QString::fromUtf8(config_texts::kTransferDone));
    return Outcome::Done;
}

BoardExchanges::Outcome BoardExchanges::readBack()
{
    if (const auto end = waitForOpening(board_tokens::kReadBackOpening))
        return *end;
    m_timing.pause(m_timing.settlePause);
    sendMessage(board_tokens::kDumpRequest);
    if (const auto end = waitForAnswer(board_tokens::kDumpStart, m_timing.answerToken))
        return *end;
    // The dump is copied before the replies go out, because whatever the board sends next lands in
    // the same buffer.
    const QByteArray dump = m_Text2.text();
    sendMessage(board_tokens::kDumpReceived);
    m_timing.pause(m_timing.dumpPause); // the board is not ready for "ACK" sooner
    emit dumpReceived(dump);
    // The acknowledgement follows the signal, so directly connected slots have handled the dump
    // before the board gets "ACK".
    sendMessage(board_tokens::kAcknowledge);
    return Outcome::Done;
}

BoardExchanges::Outcome BoardExchanges::askIdentifier()
{
    if (const auto end = waitForOpening(board_tokens::kBanner))
        return *end;
    // There is no settle pause here, unlike in the other two exchanges.
    sendMessage(board_tokens::kIdentifierRequest);
    if (const auto end = waitForAnswer(board_tokens::kIdentifierStart, m_timing.answerToken))
        return *end;
    const QString answer = QString::fromLatin1(m_Text2.text());
    // The wait ended on the token, so cutting its 3 characters leaves the identifier: "ID:42"
    // gives "42".
    emit identifierReceived(answer, answer.mid(int(qstrlen(board_tokens::kIdentifierStart))));
    return Outcome::Done;
}
