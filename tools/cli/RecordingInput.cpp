/*
 * Names the input for messages and opens a SweepFileReader on it, either by path or through the
 * standard input held in m_standardInput.
 */
#include "RecordingInput.h"

#include "ErrorCause.h"
#include "StandardStreams.h"
#include "SweepFileReader.h"

QString RecordingInput::name() const
{
    return isStandardInput() ? QStringLiteral("entrée standard") : m_argument;
}

QString RecordingInput::nameInSentence() const
{
    return isStandardInput() ? QStringLiteral("l'entrée standard") : m_argument;
}

std::optional<QString> RecordingInput::open(SweepFileReader& reader)
{
    // The sense turns round here: the reader's true becomes an empty optional, its false becomes
    // its own error text.
    if (!isStandardInput())
        return reader.open(m_argument) ? std::nullopt : std::optional(reader.error());
    // Nobody types a recording: a terminal would hold the command until Ctrl-D.
    if (standardInputIsTerminal()) {
        return QStringLiteral("l'entrée standard est un terminal : envoyez-y le fichier par un "
                              "tube ou par « < FICHIER »");
    }
    // The QFile is a member, so it outlives this call and is still there while the caller reads
    // its sweeps.
    if (!openStandardInput(m_standardInput)) {
        return QStringLiteral("l'entrée standard n'a pas pu être ouverte (%1)")
            .arg(errorCauseOf(m_standardInput.errorString()));
    }
    return reader.openStandardInput(m_standardInput) ? std::nullopt : std::optional(reader.error());
}
