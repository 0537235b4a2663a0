/*
 * Sorts the words of a command line in one pass into positionals, flags, values and a request for
 * help, looking each option up in the list the command gives. Results are filed under an option's
 * first name, whichever of its names was typed. A fault does not end the pass.
 */
#include "ArgumentReader.h"

namespace {

// The pointer leads into the caller's list and holds only as long as that list is neither changed
// nor destroyed.
const CommandOption* findOption(const QList<CommandOption>& options, const QString& name)
{
    for (const CommandOption& option : options) {
        if (option.names.contains(name))
            return &option;
    }
    return nullptr;
}

// "-" alone names the standard streams in many tools, and a negative number is a value.
bool looksLikeOption(const QString& word)
{
    return word.size() > 1 && word.startsWith(QLatin1Char('-')) && !word.at(1).isDigit();
}

} // namespace

bool isHelp(const QString& word)
{
    return word == QLatin1String("-h") || word == QLatin1String("--help");
}

std::optional<QString> ReadArguments::value(const QString& name) const
{
    const auto found = values.constFind(name);
    if (found == values.cend())
        return std::nullopt;
    return *found;
}

ReadArguments readArguments(const QStringList& words, const QList<CommandOption>& options)
{
    ReadArguments read;
    bool optionsEnded = false;
    // The first fault is the one told; the reading goes on so that --help still counts.
    auto fault = [&read](const QString& reason) {
        if (read.error.isEmpty())
            read.error = reason;
    };
    auto keep = [&read](const CommandOption& option, const QString& value) {
        // insert() replaces an earlier value, which is how the last one wins, while the list
        // beside it grows: "-o a -o b" leaves "b" here and "a", "b" there.
        read.values.insert(option.names.first(), value);
        read.everyValue[option.names.first()].append(value);
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (optionsEnded || !looksLikeOption(word)) {
            read.positionals << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (isHelp(word)) {
            read.helpAsked = true;
            continue;
        }
        // Only long names are split at an equals sign; "-o=x" is looked up whole, as a name. The
        // split is at the first sign, so "--rule=a=b" has the value "a=b", and "--rule=" an empty
        // one.
        const qsizetype equals = word.startsWith(QLatin1String("--")) ? word.indexOf('=') : -1;
        const QString name = equals < 0 ? word : word.left(equals);
        const CommandOption* option = findOption(options, name);
        if (!option) {
            fault(QStringLiteral("option inconnue « %1 »").arg(name));
        } else if (!option->takesValue) {
            if (equals >= 0)
                fault(QStringLiteral("l'option %1 ne prend pas de valeur").arg(name));
            else
                read.flags.insert(option->names.first());
        } else if (equals >= 0) {
            keep(*option, word.mid(equals + 1));
        } else if (i + 1 < words.size()) {
            // The next word is taken as the value whatever it looks like, even "--help" or "--",
            // and the increment keeps the loop from reading it again.
            keep(*option, words.at(++i));
        } else {
            fault(QStringLiteral("l'option %1 attend une valeur").arg(name));
        }
    }
    return read;
}
