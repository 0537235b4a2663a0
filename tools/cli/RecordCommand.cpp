/*
 * Implements the record command: check the options, open the serial device and the output, then
 * record frames until something ends the run. requestFrom turns the arguments into a
 * RecordRequest, and runRecord opens the feed before the output. record() then wires them together
 * around a local event loop, where the feed's frame lines go straight to the recorder. The frame
 * limit, the duration, Ctrl-C, a device lost without --reconnect and a failed write each end the
 * loop with an exit status, kept in one variable that is read after it.
 */
#include "RecordCommand.h"

#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "CountText.h"
#include "ExitStatus.h"
#include "FrameFeed.h"
#include "FrameRecorder.h"
#include "InterruptWatcher.h"
#include "NumberArguments.h"
#include "RecordClock.h"
#include "RecordProgress.h"
#include "RecordingOutput.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

const QString kCommand = QStringLiteral("record");
const QString kDuration = QStringLiteral("--duration");
const QString kFrames = QStringLiteral("--frames");
const QString kOutput = QStringLiteral("-o");
const QString kAppend = QStringLiteral("--append");
const QString kForce = QStringLiteral("--force");
const QString kReconnect = QStringLiteral("--reconnect");
const QString kRotate = QStringLiteral("--rotate");

inline constexpr int kProgressIntervalMs = 250;
// QTimer counts in int milliseconds: about 24 days.
inline constexpr double kLongestDurationSeconds = std::numeric_limits<int>::max() / 1000.0;

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli record PÉRIPHÉRIQUE [--duration SECONDES] [--frames N]\n"
        "                                [-o FICHIER [--append | --force] [--rotate hour|day]]\n"
        "                                [--reconnect]\n"
        "\n"
        "Enregistre les trames de la carte, une ligne CSV par trame complète, au format des\n"
        "enregistrements de la fenêtre d'analyse : l'en-tête time;ms;2.401;...;2.480, puis\n"
        "l'heure locale (ISO 8601 à la milliseconde), les millisecondes depuis la première\n"
        "ligne et les 80 niveaux (vides là où la trame n'en donne pas). Chaque ligne est\n"
        "écrite aussitôt : un arrêt brutal ne perd que la ligne en cours. Une ligne qui ne\n"
        "peut être écrite entière (disque plein) est retirée du fichier, qui s'arrête à la\n"
        "dernière ligne complète.\n"
        "\n"
        "Le port est ouvert à 38400 bit/s (8N1) ; rien n'est envoyé à la carte.\n"
        "L'enregistrement s'arrête à la durée ou au nombre de trames demandés, ou par\n"
        "Ctrl-C, le fichier restant complet.\n"
        "\n"
        "  --duration SECONDES   durée de l'enregistrement (décimales admises)\n"
        "  --frames N            nombre de trames à enregistrer\n"
        "  -o, --output FICHIER  fichier ordinaire à écrire ; sans lui, la sortie standard.\n"
        "                        Un fichier qui existe et n'est pas vide est refusé, sauf :\n"
        "  --append              enregistrement à sa suite ; il doit commencer par le même\n"
        "                        en-tête, et une dernière ligne incomplète (arrêt brutal) en\n"
        "                        est d'abord retirée\n"
        "  --force               le fichier est remplacé\n"
        "  --rotate hour|day     un fichier par heure ou par jour (heure locale) :\n"
        "                        NOM-AAAAMMJJ-HH.csv ou NOM-AAAAMMJJ.csv, NOM étant FICHIER\n"
        "                        sans .csv ; chaque ligne va dans le fichier de son heure,\n"
        "                        chaque fichier a son en-tête. Au retour à l'heure d'hiver,\n"
        "                        l'heure qui revient continue le même fichier ; au passage à\n"
        "                        l'heure d'été, l'heure sautée n'en a pas. --append et\n"
        "                        --force valent pour chaque fichier\n"
        "  --reconnect           quand le périphérique disparaît, attend son retour (et le\n"
        "                        dit sur la sortie d'erreur, une fois, puis à son retour) et\n"
        "                        continue dans le même fichier ; il doit être là au départ\n"
        "  -h, --help            cette aide\n"
        "\n"
        "Sur un terminal, une ligne de progression (trames, trames par seconde, durée)\n"
        "s'affiche sur la sortie d'erreur.\n"
        "\n"
        "Code de sortie : 0 enregistrement terminé (aussi par Ctrl-C pendant l'attente du\n"
        "périphérique), 1 aucune trame reçue ou périphérique perdu en cours de route (sans\n"
        "--reconnect), 2 erreur d'utilisation, de périphérique ou de fichier, dont un\n"
        "fichier existant refusé.\n");
}

QString framesRecordedText(qint64 count)
{
    return countText(count, QStringLiteral("trame enregistrée"),
                     QStringLiteral("trames enregistrées"));
}

// What the arguments ask for, checked in full before a device or file is opened, so that a typing
// mistake touches neither.
struct RecordRequest {
    QString device;
    QString outputPath; // empty: standard output
    ExistingFile existing = ExistingFile::Refuse;
    Rotation rotation = Rotation::None;
    bool reconnect = false;
    int durationMs = 0; // 0: no limit
    qint64 frameLimit = 0;
};

// --append, --force and --rotate: what they ask of the output, or why it cannot be.
std::optional<QString> readOutputOptions(const ReadArguments& read, RecordRequest& request)
{
    // Checked first: the chain below would otherwise let --append win without a word.
    if (read.has(kAppend) && read.has(kForce))
        return QStringLiteral("--append et --force ne vont pas ensemble");
    request.existing = read.has(kAppend)  ? ExistingFile::Append
                       : read.has(kForce) ? ExistingFile::Replace
                                          : ExistingFile::Refuse;
    if (const auto text = read.value(kRotate)) {
        const auto rotation = readRotation(*text);
        if (!rotation)
            return QStringLiteral("rotation « %1 » invalide : hour ou day").arg(*text);
        request.rotation = *rotation;
    }
    // Without a file these options have nothing to act on. Refusing them tells the user that the
    // output would go elsewhere; the first one found, in the order listed, is named.
    if (request.outputPath.isEmpty()) {
        for (const QString& option : {kAppend, kForce, kRotate}) {
            if (read.has(option))
                return QStringLiteral("%1 demande un fichier : -o FICHIER").arg(option);
        }
    }
    return std::nullopt;
}

std::optional<RecordRequest> requestFrom(const ReadArguments& read, QString* error)
{
    if (read.positionals.size() != 1) {
        *error = read.positionals.isEmpty() ? QStringLiteral("périphérique manquant")
                                            : QStringLiteral("un seul périphérique à la fois");
        return std::nullopt;
    }
    RecordRequest request;
    request.device = read.positionals.first();
    // Set before readOutputOptions, which tests the path to decide whether the file options make
    // sense.
    request.outputPath = read.value(kOutput).value_or(QString());
    request.reconnect = read.has(kReconnect);
    if (const auto fault = readOutputOptions(read, request)) {
        *error = *fault;
        return std::nullopt;
    }
    if (const auto text = read.value(kDuration)) {
        const auto seconds = readDecimal(*text);
        // The upper limit keeps the milliseconds within an int: 2147483.647 s gives 2147483647 ms,
        // the largest one.
        if (!seconds || *seconds <= 0 || *seconds > kLongestDurationSeconds) {
            *error =
                QStringLiteral("durée « %1 » invalide : un nombre de secondes positif").arg(*text);
            return std::nullopt;
        }
        // 2.5 s becomes 2500 ms. A tiny duration such as 0.0004 s would round to 0, which means no
        // limit, so it is raised to 1 ms.
        request.durationMs = qMax(1, qRound(*seconds * 1000));
    }
    if (const auto text = read.value(kFrames)) {
        // At least 1, so that a typed value cannot be taken for the 0 that stands when --frames is
        // absent.
        const auto frames = readWholeNumber(*text, 1, std::numeric_limits<qint64>::max());
        if (!frames) {
            *error =
                QStringLiteral("nombre de trames « %1 » invalide : un entier positif").arg(*text);
            return std::nullopt;
        }
        request.frameLimit = *frames;
    }
    return request;
}

// The recording itself, once the device and the output are open.
int record(const RecordRequest& request, FrameFeed& feed, RecordingOutput& output, Console& console)
{
    // The loop is the context of the lambdas below. The feed outlives this call, so its
    // connections must end with the loop, as the lambdas hold references to these locals.
    QEventLoop loop;
    int status = kExitSuccess;
    FrameRecorder recorder(output);
    recorder.setFrameLimit(request.frameLimit);
    QObject::connect(&feed, &FrameFeed::frameLine, &recorder, &FrameRecorder::record);
    InterruptWatcher interrupt;
    QTimer duration;
    QTimer progress;
    QElapsedTimer elapsed;

    // The status is set before quit(), and exec() returns only once the running handler is done,
    // so it is in place when read below. If a second ending is handled before the loop has
    // returned, the later one decides.
    auto stop = [&loop, &status](int exitStatus) {
        status = exitStatus;
        loop.quit();
    };
    QObject::connect(&recorder, &FrameRecorder::limitReached, &loop, [&] { stop(kExitSuccess); });
    QObject::connect(&interrupt, &InterruptWatcher::interrupted, &loop,
                     [&] { stop(kExitSuccess); });
    QObject::connect(&duration, &QTimer::timeout, &loop, [&] { stop(kExitSuccess); });
    // The loss ends the recording only without --reconnect. With it the loop goes on and the
    // feed's back signal announces the return; the duration timer keeps running meanwhile, so time
    // spent waiting counts.
    QObject::connect(&feed, &FrameFeed::lost, &loop, [&](const QString& reason) {
        if (recorder.hasStopped())
            return; // already ending
        if (request.reconnect) {
            console.reportError(kCommand,
                                QStringLiteral("%1 perdu (%2) : en attente de son retour, Ctrl-C "
                                               "pour arrêter")
                                    .arg(request.device, reason));
            return;
        }
        // Status 1 even when frames were recorded, so that a script can tell a cut recording from
        // a finished one; the message gives their number.
        console.reportError(
            kCommand, QStringLiteral("%1 perdu (%2) : %3")
                          .arg(request.device, reason, framesRecordedText(recorder.frameCount())));
        stop(kExitNothingFound);
    });
    QObject::connect(&feed, &FrameFeed::back, &loop, [&] {
        console.reportError(
            kCommand,
            QStringLiteral("%1 de retour : l'enregistrement reprend").arg(request.device));
    });
    QObject::connect(&recorder, &FrameRecorder::writeFailed, &loop, [&](const QString& message) {
        console.reportError(kCommand, QStringLiteral("%1 : %2").arg(
                                          message, framesRecordedText(recorder.frameCount())));
        stop(kExitMisuse);
    });
    auto showProgress = [&] {
        console.showProgress(recordProgressText(recorder.frameCount(), elapsed.elapsed()));
    };
    // Periodic updates only make sense on a terminal, where the line can be redrawn; elsewhere the
    // timer is not started.
    if (console.errorIsTerminal()) {
        QObject::connect(&progress, &QTimer::timeout, &loop, showProgress);
        progress.start(kProgressIntervalMs);
    }
    // QTimer repeats by default, and one timeout is enough here. With no duration asked, the timer
    // stays idle and the recording runs until another ending.
    if (request.durationMs > 0) {
        duration.setSingleShot(true);
        duration.start(request.durationMs);
    }
    // Started before the first showProgress(), which reads it: elapsed() has no defined value on a
    // timer that was not started.
    elapsed.start();
    showProgress();
    loop.exec();
    // Once more after the loop, as frames may have come since the last tick; endProgress() follows
    // it and precedes the message below.
    showProgress();
    console.endProgress();
    // Only a normal ending with no frame is turned into status 1 here. A lost device or a failed
    // write has already given its own message and status, which stay as they are.
    if (status == kExitSuccess && recorder.frameCount() == 0) {
        console.reportError(kCommand, QStringLiteral("aucune trame reçue de %1 : est-ce bien la "
                                                     "carte ? (voir morvelandike-cli probe)")
                                          .arg(request.device));
        return kExitNothingFound;
    }
    return status;
}

std::unique_ptr<RecordingOutput> outputFor(const RecordRequest& request, Console& console)
{
    // An empty path is how RecordRequest says standard output, where existing and rotation have no
    // part: readOutputOptions has refused the options that set them.
    if (request.outputPath.isEmpty())
        return std::make_unique<RecordingOutput>(console.out());
    return std::make_unique<RecordingOutput>(request.outputPath, request.existing,
                                             request.rotation);
}

} // namespace

int runRecord(const QStringList& arguments, Console& console)
{
    // The flag tells whether the option takes a value. --output is a second spelling of -o, and
    // the value is read under kOutput for both.
    ReadArguments read = readArguments(arguments, {{{kDuration}, true},
                                                   {{kFrames}, true},
                                                   {{kOutput, "--output"}, true},
                                                   {{kAppend}, false},
                                                   {{kForce}, false},
                                                   {{kReconnect}, false},
                                                   {{kRotate}, true}});
    // request is empty exactly when read.error is set. The code below dereferences it without a
    // test, which relies on answerHelpOrMisuse giving a status for any error.
    const auto request = read.error.isEmpty() ? requestFrom(read, &read.error) : std::nullopt;
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;
    QString clockError;
    const auto clock = recordClock(&clockError);
    if (!clock) {
        console.reportError(kCommand, clockError);
        return kExitMisuse;
    }

    // The device first: one that will not open must not cost the user an old file.
    FrameFeed feed(request->device, request->reconnect, FrameFeed::Reading::Prompt, *clock);
    if (const auto refusal = feed.open()) {
        console.reportError(kCommand, QStringLiteral("%1 : %2").arg(request->device, *refusal));
        return kExitMisuse;
    }
    const std::unique_ptr<RecordingOutput> output = outputFor(*request, console);
    // Connected before open(), so that a notice sent while opening reaches the user too.
    QObject::connect(output.get(), &RecordingOutput::notice, output.get(),
                     [&console](const QString& text) { console.reportError(kCommand, text); });
    // The opening moment comes from the same clock as the feed's, so that the output starts on the
    // time scale used for the frames.
    if (const auto refusal = output->open((*clock)())) {
        console.reportError(kCommand, *refusal);
        return kExitMisuse;
    }
    return record(*request, feed, *output, console);
}
