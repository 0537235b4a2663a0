/*
 * Turns the command line into a BoardOptions, a help text or an error message. Parser declares the
 * options and readOptions() checks them one after another, first each value, then the combinations
 * that make no sense together. Numbers go through Reader, which keeps an error until a single
 * check after the last of them. What is not typed keeps the default of BoardOptions or is derived
 * from another option, as the EEPROM's path is from the link's.
 */
#include "BoardOptions.h"

#include <QCommandLineParser>

#include <limits>

namespace {

// Ends on the heading of the scene list, because Parser appends sceneListText() to it.
const QString kCommands = QStringLiteral(
    "Plays the Morvelandike scanner board on a pseudo-terminal: sends scan frames at the\n"
    "pace of a 38400 bit/s line and answers the configuration exchanges.\n"
    "\n"
    "Keys on its terminal: p announces PROG, e announces eeprom, i sends the banner, q quits.\n"
    "Control pipe commands, one a line: prog, eeprom, banner, pause, resume,\n"
    "frame L1,L2,... (one frame of these levels), raw HEX (bytes as they stand),\n"
    "unplug, replug (the device vanishes and comes back), quit.\n"
    "\n"
    "Scenes (--scene; from wifi on, the seed also draws their channels, widths, duty and\n"
    "power, and they play in time: at 5 frames/s a sweep catches more than at the line's rate):\n");

// The options are members so that readOptions() can name them without repeating their spelling.
// Their texts show defaults but do not set them: QCommandLineParser returns an empty string for an
// option not typed, and the real defaults lie elsewhere.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption link{"link", "Symlink to create to the line (required).", "path"};
    QCommandLineOption first{"first",
                             "First channel in the frame header (0-255; default: the "
                             "EEPROM's, 1).",
                             "F"};
    QCommandLineOption count{"count", "Channels per frame (0-255; default: the EEPROM's, 80).",
                             "C"};
    QCommandLineOption rate{"rate",
                            "Frames per second, or \"max\" for as fast as the line "
                            "allows (default 5).",
                            "fps|max"};
    QCommandLineOption frames{"frames", "Stop after N frames, once the line has drained.", "N"};
    QCommandLineOption seed{"seed",
                            "Seed of the radio scene; the same seed gives the same "
                            "bytes (default 1).",
                            "N"};
    QCommandLineOption scene{"scene", "Radio scene to play, listed above (default \"default\").",
                             "name"};
    QCommandLineOption lineEnd{"line-end", "Line end of frames and answers (default crlf).",
                               "crlf|lf"};
    QCommandLineOption damage{"damage", "Spoil frames: " + damageKindNames().join(", ") + ".",
                              "kind[,kind...]"};
    QCommandLineOption damageEvery{"damage-every",
                                   "Spoil every Nth frame (default 1), taking "
                                   "the kinds in turn.",
                                   "N"};
    QCommandLineOption eeprom{"eeprom",
                              "File of the simulated EEPROM (default: the link's path "
                              "followed by .eeprom).",
                              "file"};
    QCommandLineOption control{"control", "Named pipe to create and read commands from.", "path"};
    QCommandLineOption paused{"paused", "Send no frame until \"resume\" comes on the control "
                                        "pipe (needs --control)."};
    QCommandLineOption answerOnStart{"answer-on-start", "Announce this once at start.",
                                     "prog|eeprom|banner"};
    QCommandLineOption identifier{"identifier",
                                  "Text after \"ID:\" in the identifier answer "
                                  "(default \"07 CYWM6935\").",
                                  "text"};
    QCommandLineOption replay{"replay",
                              "Play back a log.txt recorded by the program instead of "
                              "the scene.",
                              "log"};
    QCommandLineOption replayPace{"replay-pace", "Pace of the replay (default stamps).",
                                  "stamps|line"};
    QCommandLineOption verbose{"verbose", "Log what is received and done, one line each, to "
                                          "standard error."};

    // An option missing from this list would be refused on the command line as unknown, so a new
    // member must be added here too.
    Parser()
    {
        parser.setApplicationDescription(kCommands + sceneListText());
        parser.addHelpOption();
        parser.addOptions({link, first, count, rate, frames, seed, scene, lineEnd, damage,
                           damageEvery, eeprom, control, paused, answerOnStart, identifier, replay,
                           replayPace, verbose});
    }
};

// A whole number from lowest to highest, or none.
std::optional<qint64> wholeNumber(const QString& text, qint64 lowest, qint64 highest)
{
    // Text that is empty, has letters after the digits, as in 12x, or overflows 64 bits clears ok.
    // Both bounds are allowed values.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// Reads numbers and remembers what went wrong, so that the caller can read several in a row and
// test error once. With two bad numbers, the message is about the last one read.
struct Reader {
    const Parser& p;
    QString error;

    std::optional<qint64> number(const QCommandLineOption& option, qint64 lowest, qint64 highest)
    {
        const auto value = wholeNumber(p.parser.value(option), lowest, highest);
        if (!value)
            error = QStringLiteral("--%1 takes a whole number from %2 to %3")
                        .arg(option.names().first())
                        .arg(lowest)
                        .arg(highest);
        return value;
    }
};

// Inside the options a rate of 0 means "max", which is why a typed 0 is refused rather than taken
// as a number. On false the options keep the rate they had.
bool readRate(const QString& text, BoardOptions& options)
{
    if (text == QLatin1String("max")) {
        options.framesPerSecond = 0;
        return true;
    }
    bool ok = false;
    const double rate = text.toDouble(&ok);
    if (!ok || rate <= 0 || rate > kMostFramesPerSecond)
        return false;
    options.framesPerSecond = rate;
    return true;
}

// Kinds are kept in the order typed, repeats included, with spaces around a name ignored. An
// unknown name stops the reading with the earlier kinds already added; the caller then gives up
// the options altogether.
bool readDamage(const QString& text, DamagePlan& plan)
{
    for (const QString& name : text.split(',')) {
        const auto kind = damageKindFromName(name.trimmed());
        if (!kind)
            return false;
        plan.kinds.append(*kind);
    }
    return true;
}

// Returns the first error found, or an empty string. On an error the options are left half filled
// and must not be used.
QString readOptions(const Parser& p, BoardOptions& options)
{
    const QCommandLineParser& parser = p.parser;
    Reader reader{p, {}};
    // Read first because the default EEPROM path is built from it.
    options.linkPath = parser.value(p.link);
    if (options.linkPath.isEmpty())
        return QStringLiteral("--link is required");
    // Left unset when not typed, which tells the board to take the EEPROM's value; a typed 0 is a
    // real value and overrides it.
    if (parser.isSet(p.first))
        options.firstChannel = reader.number(p.first, 0, kHighestHeaderValue);
    if (parser.isSet(p.count))
        options.channelCount = reader.number(p.count, 0, kHighestHeaderValue);
    // Starts at 1 because a limit of 0 means no limit to the board. The value_or() fallbacks here
    // and below never reach it: they stand in only when reader.error is set, and that ends the
    // reading.
    if (parser.isSet(p.frames))
        options.frameLimit =
            reader.number(p.frames, 1, std::numeric_limits<qint64>::max()).value_or(0);
    if (parser.isSet(p.seed))
        options.seed =
            quint32(reader.number(p.seed, 0, std::numeric_limits<quint32>::max()).value_or(0));
    if (parser.isSet(p.damageEvery))
        options.damage.every =
            int(reader.number(p.damageEvery, 1, std::numeric_limits<int>::max()).value_or(1));
    // Must stay after the last reader.number() call, or a bad number would pass unnoticed with its
    // fallback.
    if (!reader.error.isEmpty())
        return reader.error;
    if (parser.isSet(p.rate) && !readRate(parser.value(p.rate), options))
        return QStringLiteral("--rate takes frames per second (above 0, at most %1) or \"max\"")
            .arg(kMostFramesPerSecond);
    if (parser.isSet(p.lineEnd)) {
        const auto lineEnd = lineEndFromName(parser.value(p.lineEnd));
        if (!lineEnd)
            return QStringLiteral("--line-end takes crlf or lf");
        options.lineEnd = *lineEnd;
    }
    if (parser.isSet(p.damage) && !readDamage(parser.value(p.damage), options.damage))
        return QStringLiteral("--damage takes kinds among: %1").arg(damageKindNames().join(", "));
    if (parser.isSet(p.scene)) {
        const auto scene = sceneKindFromName(parser.value(p.scene));
        if (!scene)
            return QStringLiteral("--scene takes one of: %1").arg(sceneKindNames().join(", "));
        options.scene = *scene;
    }
    // No frame survives the wrong speed for damage to spoil.
    if (options.scene == SceneKind::WrongSpeed && parser.isSet(p.damage))
        return QStringLiteral("--damage has no meaning with --scene wrong-speed");
    // With --link /tmp/board the file is /tmp/board.eeprom, so boards on different links keep
    // separate settings.
    options.eepromPath = parser.isSet(p.eeprom) ? parser.value(p.eeprom)
                                                : options.linkPath + QStringLiteral(".eeprom");
    // Empty when not typed, which the board takes as no control pipe.
    options.controlPath = parser.value(p.control);
    options.startPaused = parser.isSet(p.paused);
    // Without the pipe nothing could send "resume", and the board would stay silent for good.
    if (options.startPaused && options.controlPath.isEmpty())
        return QStringLiteral("--paused needs --control, whose \"resume\" ends the pause");
    if (parser.isSet(p.answerOnStart)) {
        // Stays unset for an unknown name, so the optional itself serves as the test.
        options.announceOnStart = announcementFromName(parser.value(p.answerOnStart));
        if (!options.announceOnStart)
            return QStringLiteral("--answer-on-start takes prog, eeprom or banner");
    }
    if (parser.isSet(p.identifier))
        options.identifier = parser.value(p.identifier).toLatin1();
    options.replayPath = parser.value(p.replay);
    if (parser.isSet(p.replayPace)) {
        const QString pace = parser.value(p.replayPace);
        if (pace != QLatin1String("stamps") && pace != QLatin1String("line"))
            return QStringLiteral("--replay-pace takes stamps or line");
        options.replayPace = pace == QLatin1String("line") ? ReplayPace::Line : ReplayPace::Stamps;
    }
    // A replay sends recorded bytes, so the options that shape generated frames are refused rather
    // than ignored. --line-end is not among them because it also sets how answers end.
    if (!options.replayPath.isEmpty()) {
        for (const QCommandLineOption* sceneOption :
             {&p.rate, &p.frames, &p.seed, &p.scene, &p.damage, &p.damageEvery, &p.first,
              &p.count}) {
            if (parser.isSet(*sceneOption))
                return QStringLiteral("--%1 has no meaning with --replay")
                    .arg(sceneOption->names().first());
        }
    } else if (parser.isSet(p.replayPace)) {
        return QStringLiteral("--replay-pace needs --replay");
    }
    options.verbose = parser.isSet(p.verbose);
    return {};
}

} // namespace

// Of the three results, options, help text and error, just one is filled. The first argument must
// be the program's name, which Qt skips.
OptionsParse parseBoardOptions(const QStringList& arguments)
{
    Parser p;
    // parse() reports a failure, where process() would print it and end the program itself.
    if (!p.parser.parse(arguments))
        return {std::nullopt, {}, p.parser.errorText()};
    // Asked before readOptions(), so that --help works without the required --link. An unknown
    // option next to --help still gives an error, as parsing fails first.
    if (p.parser.isSet(QStringLiteral("help")))
        return {std::nullopt, p.parser.helpText(), {}};
    // Every value belongs to an option, so a stray word is more likely a typing slip and is
    // refused.
    if (!p.parser.positionalArguments().isEmpty())
        return {std::nullopt,
                {},
                QStringLiteral("unexpected argument \"%1\"")
                    .arg(p.parser.positionalArguments().first())};
    BoardOptions options;
    if (const QString error = readOptions(p, options); !error.isEmpty())
        return {std::nullopt, {}, error};
    return {options, {}, {}};
}
