/*
 * Sends a command line to the function of the command its first word names, and gives back that
 * function's status. Commands stand in one table, each with the same signature, and receive the
 * words after their name. The help and misuse answers they have in common are given by
 * answerHelpOrMisuse(), to be called once their words are read.
 */
#include "CommandLine.h"

#include "ArgumentReader.h"
#include "Console.h"
#include "EventsCommand.h"
#include "ExitStatus.h"
#include "NetworksCommand.h"
#include "ProbeCommand.h"
#include "RecordCommand.h"
#include "RenderCommand.h"
#include "ServeCommand.h"
#include "StatsCommand.h"
#include "WatchCommand.h"

#include <functional>

namespace {

struct Command {
    QString name;
    std::function<int(const QStringList&, Console&)> run;
};

const QList<Command>& commands()
{
    // Built on the first call and kept, so the reference returned stays valid. The help text is
    // written separately: a command added here has to be added there too.
    static const QList<Command> all{
        {QStringLiteral("probe"), runProbe},
        {QStringLiteral("record"), runRecord},
        {QStringLiteral("stats"), runStats},
        {QStringLiteral("render"), runRender},
        {QStringLiteral("watch"), runWatch},
        {QStringLiteral("serve"), runServe},
        {QStringLiteral("events"), runEvents},
        // What the system sees around, not the board.
        {QStringLiteral("networks"), runNetworks},
    };
    return all;
}

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli COMMANDE [OPTIONS]\n"
        "\n"
        "Le compagnon en ligne de commande de Morvelandike :\n"
        "  probe     trouve le port série de la carte (et l'inscrit dans param.ini)\n"
        "  record    enregistre les trames de la carte en CSV\n"
        "  stats     résume un journal brut ou un enregistrement, par canal ou par bande\n"
        "  render    dessine la cascade et les courbes d'un journal ou d'un enregistrement\n"
        "  events    dit ce qu'est chaque source d'un journal ou d'un enregistrement\n"
        "  watch     signale les alertes de règles sur les trames ou sur un enregistrement\n"
        "  serve     expose les mesures de la carte à Prometheus (HTTP, /metrics)\n"
        "  networks  les réseaux Wi-Fi que NetworkManager voit autour de cette machine\n"
        "\n"
        "morvelandike-cli COMMANDE --help donne l'aide de chaque commande.\n");
}

} // namespace

int runCommandLine(const QStringList& words, Console& console)
{
    if (words.isEmpty()) {
        // The empty name stands for the program itself, as no command is known yet.
        console.reportMisuse(QString(), QStringLiteral("commande manquante"));
        return kExitMisuse;
    }
    // Only the first word counts here: "--help record" prints the general help, while "record
    // --help" goes on to the command with "--help" among its words.
    if (isHelp(words.first())) {
        console.out().write(helpText().toUtf8());
        return kExitSuccess;
    }
    for (const Command& command : commands()) {
        // Names must match exactly, case included; an abbreviation such as "rec" ends as an
        // unknown command.
        if (command.name == words.first())
            return command.run(words.mid(1), console);
    }
    console.reportMisuse(QString(), QStringLiteral("commande inconnue « %1 »").arg(words.first()));
    return kExitMisuse;
}

bool commandDraws(const QString& command)
{
    return command == QLatin1String("render");
}

std::optional<int> answerHelpOrMisuse(const QString& command, const ReadArguments& read,
                                      const QString& help, Console& console)
{
    // Help comes before the error, so a line with both an unknown option and "--help" prints the
    // help and succeeds.
    if (read.helpAsked) {
        console.out().write(help.toUtf8());
        return kExitSuccess;
    }
    if (!read.error.isEmpty()) {
        console.reportMisuse(command, read.error);
        return kExitMisuse;
    }
    // Nothing to return means the words are well formed, not that they suffice: missing or surplus
    // positionals are no error to readArguments(), and are left to the command.
    return std::nullopt;
}
