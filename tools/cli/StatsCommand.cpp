/*
 * Reads a recording once, sweep by sweep, and sums it up. runStats() turns the arguments into a
 * StatsRequest, opens the input, fixes the time window on the first sweep and adds each sweep
 * inside it to a Summary, which holds running figures rather than the sweeps. The output is chosen
 * only at the end: text for people, with a table or channel advice, or CSV. A read error stops it
 * before any result is printed, whereas damage is reported and the summary still written.
 */
#include "StatsCommand.h"

#include "AdviceLines.h"
#include "AnalysisModel.h"
#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "CountText.h"
#include "DbmText.h"
#include "ExitStatus.h"
#include "FileArguments.h"
#include "LevelStatistics.h"
#include "NumberArguments.h"
#include "RecordingInput.h"
#include "SourceTracker.h"
#include "StatisticsCsv.h"
#include "StatsTables.h"
#include "SweepFileReader.h"
#include "ThresholdArgument.h"
#include "TimeRangeText.h"
#include "TimeWindowArguments.h"

#include <QLocale>

namespace {

const QString kCommand = QStringLiteral("stats");
const QString kBands = QStringLiteral("--bands");
const QString kCsv = QStringLiteral("--csv");
const QString kAdvice = QStringLiteral("--advice");
const QString kChannels = QStringLiteral("--channels");

QString helpText()
{
    return QStringLiteral(
               "Usage : morvelandike-cli stats FICHIER [--threshold NIVEAU] [--from HEURE]\n"
               "                               [--to HEURE] [--bands] [--csv]\n"
               "                               [--advice [--channels 1-6-11|1-5-9-13]]\n"
               "\n"
               "Résume un journal brut (log.txt) ou un enregistrement CSV, reconnus à leur contenu "
               ";\n"
               "FICHIER « - » lit l'entrée standard (un journal brut sans date y est daté du "
               "jour).\n"
               "Par canal : trames qui lui ont donné un niveau, niveaux le plus bas et le plus\n"
               "haut, moyenne de puissance en dBm (moyennée en mW) et part des trames au seuil ou\n"
               "au-dessus ; puis le canal Wi-Fi le plus calme.\n"
               "\n"
               "  --threshold NIVEAU  seuil de 0 à 31 (par défaut 17, la ligne N°1 au démarrage)\n"
               "  --from HEURE        à partir de ce moment (inclus)\n"
               "  --to HEURE          jusqu'à ce moment (exclu)\n"
               "  --bands             par bande : Wi-Fi 1 à 13, Bluetooth 37 à 39, Zigbee 11 à 26 "
               ";\n"
               "                      l'occupation est la part des trames où un canal de la bande\n"
               "                      atteint le seuil\n"
               "  --csv               pour les machines : champs séparés par « ; », point "
               "décimal,\n"
               "                      colonnes frequency;frames;min;max;mean_dbm;above_pct ou, "
               "avec\n"
               "                      --bands, band;channels;occupancy_pct;mean_dbm;max_dbm\n"
               "  --advice            au lieu du tableau, le canal Wi-Fi conseillé parmi 1, 6 et "
               "11,\n"
               "                      ceux aussi calmes et les raisons : l'occupation de chacun, "
               "les\n"
               "                      sources qui ne sont pas du Wi-Fi sur ses fréquences\n"
               "  --channels PLAN     avec --advice, parmi 1, 6 et 11 (1-6-11, par défaut) ou "
               "parmi\n"
               "                      1, 5, 9 et 13 (1-5-9-13)\n"
               "  -h, --help          cette aide\n"
               "\n") +
           timeWindowHelp() +
           QStringLiteral("\n"
                          "Code de sortie : 0 résumé écrit, 1 aucune trame lisible dans le "
                          "fichier, 2 erreur\n"
                          "d'utilisation ou fichier illisible.\n");
}

struct StatsRequest {
    QString path;
    int threshold = kStartThreshold;
    TimeWindow window{std::nullopt, std::nullopt};
    bool bands = false;
    bool csv = false;
    std::optional<ChannelPlan> advice; // the plan to advise a channel from
};

// The first refusal wins and fills *error: the file, the threshold, the window, then the advice
// options.
std::optional<StatsRequest> requestFrom(const ReadArguments& read, QString* error)
{
    const auto path = theOneFile(read, error);
    if (!path)
        return std::nullopt;
    StatsRequest request;
    request.path = *path;
    request.bands = read.has(kBands);
    request.csv = read.has(kCsv);
    const auto threshold = readThresholdArgument(read, error);
    if (!threshold)
        return std::nullopt;
    request.threshold = *threshold;
    const auto window = readTimeWindow(read, error);
    if (!window)
        return std::nullopt;
    request.window = *window;
    // --channels alone enters here too, so that it can be refused instead of ignored. Without it
    // the plan is 1-6-11; an unknown name leaves advice empty.
    if (read.has(kAdvice) || read.has(kChannels)) {
        request.advice =
            channelPlanFromName(read.value(kChannels).value_or(QStringLiteral("1-6-11")));
        // The message follows the order of the tests: with --channels and --csv but no --advice,
        // the missing --advice is what gets named.
        if (!read.has(kAdvice) || request.csv || !request.advice) {
            *error = !read.has(kAdvice) ? QStringLiteral("--channels va avec --advice")
                     : request.csv      ? QStringLiteral("--advice ne s'écrit pas en CSV")
                                        : QStringLiteral("--channels prend 1-6-11 ou 1-5-9-13");
            return std::nullopt;
        }
    }
    return request;
}

// What the file gave within the window.
struct Summary {
    LevelStatistics statistics;
    std::optional<SourceTracker> sources; // for the advice
    qint64 firstMs = 0;                   // of the sweeps counted
    qint64 lastMs = 0;
};

QString formatName(RecordingFormat format)
{
    return format == RecordingFormat::RawLog ? QStringLiteral("journal brut")
                                             : QStringLiteral("enregistrement CSV");
}

// Prints a heading and the threshold, then either the advice or a table followed by the quietest
// Wi-Fi channel. Numbers follow the default locale.
void printForPeople(const StatsRequest& request, const QString& inputName, const Summary& summary,
                    RecordingFormat format, Console& console)
{
    const QLocale locale;
    const qint64 frames = summary.statistics.sweepCount();
    QString heading =
        QStringLiteral("%1 : %2, %3")
            .arg(inputName, formatName(format),
                 countText(frames, QStringLiteral("trame"), QStringLiteral("trames"), locale));
    // With no sweep in the window, firstMs and lastMs are still 0 and would print as a date around
    // 1970, so the range is left out.
    if (frames > 0) {
        heading += QLatin1Char(' ') + timeRangeText(summary.firstMs, summary.lastMs);
    }
    console.print(heading);
    console.print(QStringLiteral("Seuil : niveau %1 (%2)")
                      .arg(request.threshold)
                      .arg(texte_dbm(double(request.threshold), locale)));
    console.print(QString());
    // Dereferencing summary.sources rests on runStats() creating it on the same condition, advice
    // being set.
    if (request.advice) {
        for (const QString& line : adviceLines(summary.statistics, request.threshold,
                                               summary.sources->sources(), *request.advice, locale))
            console.print(line);
        return;
    }
    const QStringList table = request.bands
                                  ? bandTableText(summary.statistics, request.threshold, locale)
                                  : channelTableText(summary.statistics, request.threshold, locale);
    for (const QString& line : table)
        console.print(line);
    console.print(QString());
    console.print(quietestWifiText(summary.statistics, request.threshold, locale));
}

} // namespace

int runStats(const QStringList& arguments, Console& console)
{
    // The flag after each name tells whether the option takes a value: --bands stands alone,
    // --channels needs one.
    ReadArguments read = readArguments(arguments, QList<CommandOption>{{{kThresholdOption}, true},
                                                                       {{kBands}, false},
                                                                       {{kCsv}, false},
                                                                       {{kAdvice}, false},
                                                                       {{kChannels}, true}} +
                                                      timeWindowOptions());
    // Not const, because anchoring changes the window it holds. A refusal from requestFrom() lands
    // in read.error, and the code after the next test counts on a status having been returned in
    // that case.
    auto request = read.error.isEmpty() ? requestFrom(read, &read.error) : std::nullopt;
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;

    RecordingInput input(request->path);
    SweepFileReader reader;
    if (const auto error = input.open(reader)) {
        console.reportError(kCommand, *error);
        return kExitMisuse;
    }
    Summary summary;
    // Created before the loop, so that the tracker gets each counted sweep from the first one on.
    if (request->advice)
        summary.sources.emplace(request->threshold);
    bool anchored = false;
    // next() gives false both at the end and on a failure; reader.error() tells them apart after
    // the loop.
    for (Sweep sweep; reader.next(sweep);) {
        if (!anchored) {
            // The first sweep fixes the window, whether it falls inside or not, and only then is
            // isEmpty() asked.
            request->window.anchor(sweep.timeMs);
            anchored = true;
            if (request->window.isEmpty()) {
                console.reportMisuse(kCommand, emptyTimeWindowMessage());
                return kExitMisuse;
            }
        }
        // Reading goes on past the window's end, so damage or a failure further down the file is
        // still found.
        if (!request->window.contains(sweep.timeMs))
            continue;
        // Tested before add() raises the count, so it holds for the first counted sweep alone.
        if (summary.statistics.sweepCount() == 0)
            summary.firstMs = sweep.timeMs;
        summary.lastMs = sweep.timeMs;
        // The count before this sweep is added serves as its index: 0 for the first counted sweep,
        // 1 for the second.
        if (summary.sources)
            summary.sources->add(sweep, summary.statistics.sweepCount());
        summary.statistics.add(sweep);
    }
    // A failed read gives no partial summary: what was counted so far is dropped.
    if (!reader.error().isEmpty()) {
        console.reportError(kCommand, reader.error());
        return kExitMisuse;
    }
    // Damage is only reported; it does not change the exit status.
    for (const QString& damage : reader.damage())
        console.reportError(kCommand, damage);
    // Only a file without one sweep ends here. Sweeps that all fall outside the window still give
    // a summary, with 0 frames, and kExitSuccess.
    if (!anchored) {
        // A table of dashes would read as a result; a script must see there is none.
        console.reportError(
            kCommand, QStringLiteral("%1 ne contient aucune trame").arg(input.nameInSentence()));
        return kExitNothingFound;
    }

    // requestFrom() refuses --csv with --advice, so the CSV branches need only choose between
    // bands and channels. They write the bytes straight out, with no heading.
    if (!request->csv)
        printForPeople(*request, input.name(), summary, reader.format(), console);
    else if (request->bands)
        console.out().write(bandTableCsv(summary.statistics, request->threshold));
    else
        console.out().write(channelTableCsv(summary.statistics, request->threshold));
    return kExitSuccess;
}
