#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// An option a command accepts: its names ("-o", "--output") and whether a value follows.
struct CommandOption {
    QStringList names; // the first one is the key the value is found under
    bool takesValue = false;
};

// A command line as a command sees it: the words without options, the options' values,
// and what was wrong with it, in French, for the error line.
struct ReadArguments {
    QStringList positionals;
    QMap<QString, QString> values;         // by the option's first name
    QMap<QString, QStringList> everyValue; // of a repeated option, in order
    QSet<QString> flags;                   // options without a value that were given
    bool helpAsked = false;
    QString error;

    bool has(const QString& name) const { return flags.contains(name) || values.contains(name); }
    std::optional<QString> value(const QString& name) const;
};

// "-h" or "--help".
bool isHelp(const QString& word);

// Reads "--name value", "--name=value", "-o value" and flags, in any order among the
// positional words; "-h" and "--help" ask for help; after "--" every word is positional.
// The last of a repeated option wins; everyValue keeps them all.
// Not QCommandLineParser: its faults are English texts, not the French line that names the
// option, and it takes a word that is a negative number ("-5") for an unknown option.
ReadArguments readArguments(const QStringList& words, const QList<CommandOption>& options);
