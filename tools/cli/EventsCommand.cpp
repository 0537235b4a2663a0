/*
 * Reads one recorded file sweep by sweep, gathers the sources found at a threshold, and prints
 * them as a table for people or as CSV. runEvents() turns the arguments into a request, answers
 * help or misuse before the file is opened, feeds the sweeps to the tracker, then sorts and writes
 * the sources. A file that cannot be opened or read to its end stops the run before any source is
 * written, while damage is only told on the error stream.
 */
#include "EventsCommand.h"

#include "AnalysisModel.h"
#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "DbmText.h"
#include "ExitStatus.h"
#include "FileArguments.h"
#include "SourceCsv.h"
#include "SourceTable.h"
#include "SourceTracker.h"
#include "SweepFileReader.h"
#include "ThresholdArgument.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString kCommand = QStringLiteral("events");
const QString kCsv = QStringLiteral("--csv");

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli events FICHIER [--threshold NIVEAU] [--csv]\n"
        "\n"
        "Les sources d'un journal brut (log.txt) ou d'un enregistrement CSV, reconnus à leur\n"
        "contenu, dans l'ordre où elles ont commencé : ce que chacune est (réseau Wi-Fi et son\n"
        "canal, saut de fréquence, Bluetooth LE, Zigbee et son canal, émetteur continu, four à\n"
        "micro-ondes, large bande), ses fréquences, quand elle a été entendue la première et la\n"
        "dernière fois, la part des trames où elle l'a été depuis, sa crête en dBm, et les\n"
        "mesures qui ont décidé de ce qu'elle est.\n"
        "\n"
        "  --threshold NIVEAU  seuil de 0 à 31 (par défaut 17, la ligne N°1 au démarrage)\n"
        "  --csv               pour les machines : champs séparés par « ; », point décimal,\n"
        "                      heures locales ISO 8601 à la milliseconde, colonnes\n"
        "                      first_seen;last_seen;first_channel;last_channel;kind;detail;\n"
        "                      active_pct;peak_level;peak_dbm;why (kind : wifi, hopper, ble,\n"
        "                      zigbee, carrier, microwave ou wideband ; detail : le canal Wi-Fi\n"
        "                      ou Zigbee, ou vide)\n"
        "  -h, --help          cette aide\n"
        "\n"
        "Code de sortie : 0 sources écrites, 1 aucune trame ou aucune source au seuil,\n"
        "2 erreur d'utilisation ou fichier illisible.\n");
}

struct EventsRequest {
    QString path;
    int threshold = kStartThreshold;
    bool csv = false;
};

// The file is checked before the threshold, so when both are wrong the error is about the file. A
// request comes back only when both could be read.
std::optional<EventsRequest> requestFrom(const ReadArguments& read, QString* error)
{
    const auto path = theOneFile(read, error);
    if (!path)
        return std::nullopt;
    EventsRequest request;
    request.path = *path;
    request.csv = read.has(kCsv);
    const auto threshold = readThresholdArgument(read, error);
    if (!threshold)
        return std::nullopt;
    request.threshold = *threshold;
    return request;
}

void printForPeople(const EventsRequest& request, const QList<Source>& sources, Console& console)
{
    const QLocale locale;
    console.print(QStringLiteral("%1 : %2 sources au seuil %3 (%4)")
                      .arg(request.path, locale.toString(qlonglong(sources.size())))
                      .arg(request.threshold)
                      .arg(texte_dbm(double(request.threshold), locale)));
    // Without sources the line with the count stands alone, with no blank line or table after it.
    if (sources.isEmpty())
        return;
    console.print(QString());
    for (const QString& line : sourceTableText(sources, locale))
        console.print(line);
}

} // namespace

int runEvents(const QStringList& arguments, Console& console)
{
    ReadArguments read = readArguments(arguments, {{{kThresholdOption}, true}, {{kCsv}, false}});
    // An error from reading the arguments skips requestFrom() and stays the one that is told.
    // Otherwise requestFrom() puts its own reason in the same read.error, where the next step
    // finds it.
    const auto request = read.error.isEmpty() ? requestFrom(read, &read.error) : std::nullopt;
    // The uses of request below rely on this step to return whenever request is empty.
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;

    SweepFileReader reader;
    if (!reader.open(request->path)) {
        console.reportError(kCommand, reader.error());
        return kExitMisuse;
    }
    SourceTracker tracker(request->threshold);
    qint64 frames = 0;
    // The serial is the count before the increment: three sweeps get 0, 1 and 2, and frames ends
    // at 3.
    for (Sweep sweep; reader.next(sweep);)
        tracker.add(sweep, frames++);
    // The loop ends alike at the end of the file and on a failure; error() tells them apart. After
    // a failure the sources gathered so far are not printed.
    if (!reader.error().isEmpty()) {
        console.reportError(kCommand, reader.error());
        return kExitMisuse;
    }
    // Damage does not change the exit status.
    for (const QString& damage : reader.damage())
        console.reportError(kCommand, damage);

    QList<Source> sources = tracker.sources();
    // Sources with the same first serial keep the order the tracker gave them, since the sort is
    // stable.
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) {
        return a.firstSeenSerial < b.firstSeenSerial;
    });
    // Written before the checks below, so a run that finds nothing still gives its output along
    // with exit status 1.
    if (request->csv)
        console.out().write(sourceListCsv(sources));
    else
        printForPeople(*request, sources, console);
    // An empty recording gets a message of its own; frames without any source give the same status
    // without one.
    if (frames == 0) {
        console.reportError(kCommand, QStringLiteral("aucune trame dans %1").arg(request->path));
        return kExitNothingFound;
    }
    return sources.isEmpty() ? kExitNothingFound : kExitSuccess;
}
