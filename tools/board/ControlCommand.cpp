/*
 * Turns one line of control text into a command or an error message. The first word chooses the
 * kind and the rest, trimmed, is its argument: frame and raw parse theirs, and the other words
 * accept none. The helpers all return a ControlParse, so a result or a failure passes straight up
 * to parseControlLine, which adds the line's text to a command.
 */
#include "ControlCommand.h"

#include "FrameFormat.h"
#include "HexText.h"

namespace {

inline constexpr int kMostFrameLevels = 255;

ControlParse failure(const QString& error)
{
    return {std::nullopt, error};
}

ControlParse command(ControlCommand::Kind kind)
{
    ControlCommand parsed;
    parsed.kind = kind;
    return {parsed, {}};
}

ControlParse frameCommand(const QByteArray& argument)
{
    ControlCommand parsed;
    parsed.kind = ControlCommand::Kind::Frame;
    const QList<QByteArray> texts = argument.split(',');
    // Splitting an empty argument still gives one empty item, so the size alone would not show
    // that no level was given.
    if (argument.isEmpty() || texts.size() > kMostFrameLevels)
        return failure(
            QStringLiteral("frame needs 1 to %1 comma-separated levels").arg(kMostFrameLevels));
    for (const QByteArray& text : texts) {
        bool ok = false;
        // Blanks around a level are allowed, as in "1, 2", but "1,,2" is refused because its empty
        // middle item is no number.
        const int level = text.trimmed().toInt(&ok);
        if (!ok || level < kLowestFieldLevel || level > kHighestFieldLevel)
            return failure(QStringLiteral("frame level \"%1\" is not a whole number from %2 to %3")
                               .arg(QString::fromLatin1(text))
                               .arg(kLowestFieldLevel)
                               .arg(kHighestFieldLevel));
        parsed.levels.append(level);
    }
    return {parsed, {}};
}

ControlParse rawCommand(const QByteArray& argument)
{
    const auto bytes = bytesFromHex(argument);
    if (!bytes || bytes->isEmpty())
        return failure(QStringLiteral("raw needs hex bytes, such as \"raw 70 61 72\""));
    ControlCommand parsed;
    parsed.kind = ControlCommand::Kind::Raw;
    parsed.bytes = *bytes;
    return {parsed, {}};
}

ControlParse parseTrimmedLine(const QByteArray& trimmed)
{
    // Only a blank ends the word: with a tab instead, the whole line counts as one unknown word.
    const qsizetype blank = trimmed.indexOf(' ');
    const QByteArray word = blank < 0 ? trimmed : trimmed.left(blank);
    const QByteArray argument = blank < 0 ? QByteArray() : trimmed.mid(blank + 1).trimmed();
    const bool bare = argument.isEmpty();

    if (const auto announcement = announcementFromName(QString::fromLatin1(word));
        announcement && bare) {
        ControlCommand parsed;
        parsed.kind = ControlCommand::Kind::Announce;
        parsed.announcement = *announcement;
        return {parsed, {}};
    }
    // No test for a bare word here, so "frame" alone gets the message about levels instead of
    // "unknown control command".
    if (word == "frame")
        return frameCommand(argument);
    if (word == "raw")
        return rawCommand(argument);
    if (bare && word == "pause")
        return command(ControlCommand::Kind::Pause);
    if (bare && word == "resume")
        return command(ControlCommand::Kind::Resume);
    if (bare && word == "unplug")
        return command(ControlCommand::Kind::Unplug);
    if (bare && word == "replug")
        return command(ControlCommand::Kind::Replug);
    if (bare && word == "quit")
        return command(ControlCommand::Kind::Quit);
    // A known word with an unwanted argument, such as "pause now", also ends here.
    return failure(
        QStringLiteral("unknown control command \"%1\"").arg(QString::fromLatin1(trimmed)));
}

} // namespace

ControlParse parseControlLine(const QByteArray& line)
{
    const QByteArray trimmed = line.trimmed();
    // Neither command nor error: ControlChannel emits nothing for a blank line.
    if (trimmed.isEmpty())
        return {};
    ControlParse parsed = parseTrimmedLine(trimmed);
    if (parsed.command)
        parsed.command->text = trimmed;
    return parsed;
}
