/*
 * Plays the board's part in the configuration exchanges as a state machine. An announcement opens
 * an exchange and sets which message is awaited; received bytes are gathered in m_input, and step
 * consumes them one message at a time, adding answers and log events and moving to the next state.
 * The machine does no input or output itself: the caller sends the answers and learns from
 * eepromChanged that the parameters were stored.
 */
#include "ExchangeMachine.h"

#include "HexText.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace {
// The program ends each of its messages with three bytes of code 1.
const QByteArray kEndOfMessage("\x01\x01\x01", 3);
} // namespace

std::optional<Announcement> announcementFromName(const QString& name)
{
    if (name == QLatin1String("prog"))
        return Announcement::Prog;
    if (name == QLatin1String("eeprom"))
        return Announcement::Eeprom;
    if (name == QLatin1String("banner"))
        return Announcement::Banner;
    return std::nullopt;
}

ExchangeMachine::ExchangeMachine(Eeprom eeprom, QByteArray identifier, LineEnd lineEnd)
    : m_eeprom(std::move(eeprom)), m_identifier(std::move(identifier)), m_lineEnd(lineEnd)
{
}

ExchangeStep ExchangeMachine::announce(Announcement announcement)
{
    // Flipping the switch again starts over, whatever exchange was open.
    m_input.clear();
    ExchangeStep result;
    switch (announcement) {
    case Announcement::Prog:
        m_state = State::AwaitingParameters;
        result.answers.append("PROG" + lineEndBytes(m_lineEnd));
        break;
    case Announcement::Eeprom:
        m_state = State::AwaitingDumpRequest;
        result.answers.append("eeprom" + lineEndBytes(m_lineEnd));
        break;
    case Announcement::Banner:
        m_state = State::AwaitingIdRequest;
        result.answers.append("Morvelandike scanner v1.0" + lineEndBytes(m_lineEnd));
        break;
    }
    // Reads the first answer, so each case above must have added one.
    result.events.append(
        QStringLiteral("announcing %1").arg(QString::fromLatin1(result.answers.first().trimmed())));
    return result;
}

ExchangeStep ExchangeMachine::receive(const QByteArray& bytes)
{
    ExchangeStep result;
    m_input += bytes;
    // One read may complete several messages, such as "ok" and "ACK" together, so steps go on
    // until one needs more input. When an exchange ends, the next step runs in Idle and discards
    // what is left over.
    while (step(result)) {
    }
    return result;
}

// Finds message anywhere in the input, logs and drops what stands before it, and removes it with
// its trailing bytes. None means more input is needed.
std::optional<QByteArray> ExchangeMachine::take(const QByteArray& message, int trailingBytes,
                                                QStringList& events)
{
    const qsizetype at = m_input.indexOf(message);
    // For "param", up to 4 bytes are kept: "zzpar" logs one "z" as skipped and leaves "zpar",
    // which a later "am" completes.
    if (at < 0) {
        // Keep what could be the start of the message, split across two reads.
        const qsizetype keep = std::min(m_input.size(), message.size() - 1);
        if (m_input.size() > keep)
            events.append(QStringLiteral("skipped %1")
                              .arg(QLatin1String(hexText(m_input.left(m_input.size() - keep)))));
        m_input = m_input.right(keep);
        return std::nullopt;
    }
    const qsizetype end = at + message.size() + trailingBytes;
    // The message is there but its trailing bytes are not: the input stays untouched, so bytes
    // before it are logged once only, when the whole has arrived.
    if (m_input.size() < end)
        return std::nullopt;
    if (at > 0)
        events.append(QStringLiteral("skipped %1").arg(QLatin1String(hexText(m_input.left(at)))));
    const QByteArray trailing = m_input.mid(at + message.size(), trailingBytes);
    m_input.remove(0, end);
    return trailing;
}

bool ExchangeMachine::step(ExchangeStep& result)
{
    switch (m_state) {
    case State::Idle:
        if (!m_input.isEmpty())
            result.events.append(QStringLiteral("ignored %1: no exchange open")
                                     .arg(QLatin1String(hexText(m_input))));
        // Bytes that come between exchanges must not be taken for the start of the next one.
        m_input.clear();
        return false;
    case State::AwaitingParameters: {
        // The parameters are raw bytes of any value, so they are taken by count and not by an end
        // mark.
        const auto parameters = take("param", Eeprom::kParameterCount, result.events);
        if (!parameters)
            return false;
        m_eeprom.setParameters(*parameters);
        result.eepromChanged = true;
        result.answers.append("PARAM OK" + lineEndBytes(m_lineEnd));
        result.events.append(
            QStringLiteral("stored parameters %1").arg(QLatin1String(hexText(*parameters))));
        m_state = State::Idle;
        return true;
    }
    case State::AwaitingDumpRequest:
        // With no trailing bytes a match gives an empty array, which still counts as a value; only
        // a missing message gives none.
        if (!take("vidage" + kEndOfMessage, 0, result.events))
            return false;
        result.answers.append(m_eeprom.dump(m_lineEnd));
        result.events.append(QStringLiteral("dump asked"));
        // The two acknowledgements are awaited in this order; an "ACK" that comes before "ok" is
        // skipped as unknown bytes.
        m_state = State::AwaitingOk;
        return true;
    case State::AwaitingOk:
        if (!take("ok" + kEndOfMessage, 0, result.events))
            return false;
        result.events.append(QStringLiteral("dump acknowledged (ok)"));
        m_state = State::AwaitingAck;
        return true;
    case State::AwaitingAck:
        if (!take("ACK" + kEndOfMessage, 0, result.events))
            return false;
        result.events.append(QStringLiteral("dump acknowledged (ACK)"));
        m_state = State::Idle;
        return true;
    case State::AwaitingIdRequest:
        if (!take("ID" + kEndOfMessage, 0, result.events))
            return false;
        result.answers.append("ID:" + m_identifier + lineEndBytes(m_lineEnd));
        result.events.append(QStringLiteral("identifier asked"));
        m_state = State::Idle;
        return true;
    }
    return false;
}
