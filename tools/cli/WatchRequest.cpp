/*
 * Defines the words `watch` accepts and turns them into a WatchRequest. watchOptions() adds three
 * options to those shared by the rule commands; watchRequestFrom() then checks the source, the
 * rules and the command in that order and stops at the first fault, so one message is given at a
 * time. A request is returned only when all of them hold. Whether the source exists, or the events
 * file opens, is left to the code that runs the watch.
 */
#include "WatchRequest.h"

#include "RuleArguments.h"

#include <QProcess>

namespace {

// These names are used both to declare the options and to look them up, so the two cannot drift
// apart.
const QString kExec = QStringLiteral("--exec");
const QString kEvents = QStringLiteral("--events");
const QString kReconnect = QStringLiteral("--reconnect");

} // namespace

QList<CommandOption> watchOptions()
{
    // The boolean tells whether a value follows the option: the first two are read with value(),
    // --reconnect only with has().
    return ruleOptions() +
           QList<CommandOption>{{{kExec}, true}, {{kEvents}, true}, {{kReconnect}, false}};
}

QString watchHelpText()
{
    // The bounds 0 and 31, the default level and the exit codes are written out in this text, so a
    // change to the constants behind them must be made here too.
    return QStringLiteral(
        "Usage : morvelandike-cli watch PÉRIPHÉRIQUE|FICHIER --rule RÈGLE [--rule RÈGLE...]\n"
        "                               [--exec COMMANDE] [--events FICHIER.jsonl]\n"
        "                               [--reconnect] [--threshold NIVEAU]\n"
        "\n"
        "Surveille les trames de la carte, ou rejoue à toute vitesse un journal brut ou un\n"
        "enregistrement CSV, et signale chaque début et chaque fin d'alerte : une ligne par\n"
        "événement sur la sortie standard, avec l'heure, « début » ou « fin », la règle et\n"
        "ce qui l'a déclenchée (bande, type de source, canaux, niveau, occupation).\n"
        "\n"
        "Règles (le README les décrit) :\n"
        "  wifi-6 occupancy >= 30% for 60s    sur les 60 dernières secondes, part des trames\n"
        "                                     où un canal de la bande atteint le seuil\n"
        "  channel 40-60 level >= 22 for 5s   un canal de 40 à 60 au niveau 22 ou plus,\n"
        "                                     tenu 5 s (dès la première trame sans for)\n"
        "  kind microwave                     une source de ce type : wifi, hopper, ble,\n"
        "                                     zigbee, carrier, microwave, wideband\n"
        "  no-frames for 10s                  aucune trame depuis 10 s\n"
        "Une alerte de niveau ou d'occupation se termine après 2 s sans sa condition.\n"
        "\n"
        "  --rule RÈGLE            une règle ; l'option se répète\n"
        "  --exec COMMANDE         lancée à chaque début et fin, sans shell : les mots\n"
        "                          sont séparés par les blancs, des guillemets \"...\"\n"
        "                          en groupent (pour un shell : sh -c \"...\") ; avec\n"
        "                          dans son environnement MORV_RULE, MORV_STATE (start\n"
        "                          ou end), MORV_TIME, MORV_CHANNELS, MORV_KIND,\n"
        "                          MORV_LEVEL, MORV_BAND et MORV_OCCUPANCY ; une seule\n"
        "                          à la fois par règle : en direct, seul le dernier\n"
        "                          événement venu pendant qu'elle tourne attend son tour\n"
        "                          (les autres sont signalés) ; en rejouant un fichier,\n"
        "                          tous attendent ; ce qu'elle écrit va sur la sortie\n"
        "                          d'erreur\n"
        "  --events FICHIER.jsonl  ajoute chaque événement au fichier, un objet JSON par\n"
        "                          ligne, écrit aussitôt\n"
        "  --reconnect             attend le retour d'un périphérique perdu\n"
        "  --threshold NIVEAU      seuil des occupations, de 0 à 31 (par défaut 17)\n"
        "  -h, --help              cette aide\n"
        "\n"
        "Ctrl-C arrête la surveillance, les fichiers restant complets.\n"
        "\n"
        "Code de sortie : 0 fichier rejoué ou arrêt demandé, 1 périphérique perdu (sans\n"
        "--reconnect), 2 erreur d'utilisation, de règle, de périphérique ou de fichier.\n");
}

std::optional<WatchRequest> watchRequestFrom(const ReadArguments& read, QString* error)
{
    // Exactly one source is taken; none and several are told apart only to give a fitting message.
    if (read.positionals.size() != 1) {
        *error = read.positionals.isEmpty()
                     ? QStringLiteral("périphérique ou fichier manquant")
                     : QStringLiteral("un seul périphérique ou fichier à la fois");
        return std::nullopt;
    }
    WatchRequest request;
    request.source = read.positionals.first();
    // The error pointer is passed down, so the reason for a refused rule or threshold is set there
    // and needs no wording here.
    const auto rules = readRuleArguments(read, error);
    if (!rules)
        return std::nullopt;
    // Reading no rule at all is not an error for readRuleArguments(), but a watch without rules
    // could never raise an alert.
    if (rules->rules.isEmpty()) {
        *error = QStringLiteral("aucune règle : --rule RÈGLE");
        return std::nullopt;
    }
    request.rules = rules->rules;
    request.threshold = rules->threshold;
    if (const auto command = read.value(kExec)) {
        // Blanks separate the words and double quotes group them: notify "fin alerte" gives two
        // words, notify and fin alerte. With no shell involved, pipes and variables stay plain
        // text. The text as written is kept beside the list because HookRunner takes both.
        request.command = QProcess::splitCommand(*command);
        request.commandText = *command;
        // A value made only of blanks splits into no words. Watch takes an empty list to mean that
        // no command was asked for, so without this refusal the option would be ignored in
        // silence.
        if (request.command.isEmpty()) {
            *error = QStringLiteral("commande vide pour --exec");
            return std::nullopt;
        }
    }
    // An empty path stands for no events file: Watch::openEvents() then succeeds without opening
    // anything.
    request.eventsPath = read.value(kEvents).value_or(QString());
    request.reconnect = read.has(kReconnect);
    return request;
}
