#include "RecordCommand.h"

#include "ArgumentReader.h"
#include "BoardPort.h"
#include "CommandLine.h"
#include "Console.h"
#include "ExitStatus.h"
#include "FrameRecorder.h"
#include "InterruptWatcher.h"
#include "NumberArguments.h"
#include "RecordProgress.h"
#include "RegularFile.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <limits>

namespace {

const QString kCommand = QStringLiteral("record");
const QString kDuration = QStringLiteral("--duration");
const QString kFrames = QStringLiteral("--frames");
const QString kOutput = QStringLiteral("-o");

inline constexpr int kProgressIntervalMs = 250;
// QTimer counts in int milliseconds: about 24 days.
inline constexpr double kLongestDurationSeconds = std::numeric_limits<int>::max() / 1000.0;

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli record PÉRIPHÉRIQUE [--duration SECONDES] [--frames N]\n"
        "                                [-o FICHIER]\n"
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
        "  -o, --output FICHIER  fichier ordinaire à écrire (remplacé) ; sans lui, la sortie\n"
        "                        standard\n"
        "  -h, --help            cette aide\n"
        "\n"
        "Sur un terminal, une ligne de progression (trames, trames par seconde, durée)\n"
        "s'affiche sur la sortie d'erreur.\n"
        "\n"
        "Code de sortie : 0 enregistrement terminé, 1 aucune trame reçue ou périphérique\n"
        "perdu en cours de route, 2 erreur d'utilisation, de périphérique ou de fichier.\n");
}

// "1 trame enregistrée", "25 trames enregistrées".
QString framesRecordedText(qint64 count)
{
    return count > 1 ? QStringLiteral("%1 trames enregistrées").arg(count)
                     : QStringLiteral("%1 trame enregistrée").arg(count);
}

struct RecordRequest {
    QString device;
    QString outputPath; // empty: standard output
    int durationMs = 0; // 0: no limit
    qint64 frameLimit = 0;
};

std::optional<RecordRequest> requestFrom(const ReadArguments& read, QString* error)
{
    if (read.positionals.size() != 1) {
        *error = read.positionals.isEmpty() ? QStringLiteral("périphérique manquant")
                                            : QStringLiteral("un seul périphérique à la fois");
        return std::nullopt;
    }
    RecordRequest request;
    request.device = read.positionals.first();
    request.outputPath = read.value(kOutput).value_or(QString());
    if (const auto text = read.value(kDuration)) {
        const auto seconds = readDecimal(*text);
        if (!seconds || *seconds <= 0 || *seconds > kLongestDurationSeconds) {
            *error =
                QStringLiteral("durée « %1 » invalide : un nombre de secondes positif").arg(*text);
            return std::nullopt;
        }
        request.durationMs = qMax(1, qRound(*seconds * 1000));
    }
    if (const auto text = read.value(kFrames)) {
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

// The recording itself, once the port and the output are open.
int record(const RecordRequest& request, QSerialPort& port, QIODevice& output, Console& console)
{
    QEventLoop loop;
    int status = kExitSuccess;
    FrameRecorder recorder(port, output);
    recorder.setFrameLimit(request.frameLimit);
    InterruptWatcher interrupt;
    QTimer duration;
    QTimer progress;
    QElapsedTimer elapsed;

    auto stop = [&loop, &status](int exitStatus) {
        status = exitStatus;
        loop.quit();
    };
    QObject::connect(&recorder, &FrameRecorder::limitReached, &loop, [&] { stop(kExitSuccess); });
    QObject::connect(&interrupt, &InterruptWatcher::interrupted, &loop,
                     [&] { stop(kExitSuccess); });
    QObject::connect(&duration, &QTimer::timeout, &loop, [&] { stop(kExitSuccess); });
    QObject::connect(&recorder, &FrameRecorder::deviceLost, &loop, [&](const QString& reason) {
        console.reportError(
            kCommand, QStringLiteral("%1 perdu (%2) : %3")
                          .arg(request.device, reason, framesRecordedText(recorder.frameCount())));
        stop(kExitNothingFound);
    });
    QObject::connect(&recorder, &FrameRecorder::writeFailed, &loop, [&](const QString& reason) {
        const QString target = request.outputPath.isEmpty() ? QStringLiteral("la sortie standard")
                                                            : request.outputPath;
        console.reportError(kCommand,
                            QStringLiteral("impossible d'écrire dans %1 (%2) : %3")
                                .arg(target, reason, framesRecordedText(recorder.frameCount())));
        stop(kExitMisuse);
    });
    auto showProgress = [&] {
        console.showProgress(recordProgressText(recorder.frameCount(), elapsed.elapsed()));
    };
    if (console.errorIsTerminal()) {
        QObject::connect(&progress, &QTimer::timeout, &loop, showProgress);
        progress.start(kProgressIntervalMs);
    }
    if (request.durationMs > 0) {
        duration.setSingleShot(true);
        duration.start(request.durationMs);
    }
    elapsed.start();
    showProgress();
    loop.exec();
    showProgress();
    console.endProgress();
    if (status == kExitSuccess && recorder.frameCount() == 0) {
        console.reportError(kCommand, QStringLiteral("aucune trame reçue de %1 : est-ce bien la "
                                                     "carte ? (voir morvelandike-cli probe)")
                                          .arg(request.device));
        return kExitNothingFound;
    }
    return status;
}

} // namespace

int runRecord(const QStringList& arguments, Console& console)
{
    ReadArguments read = readArguments(
        arguments, {{{kDuration}, true}, {{kFrames}, true}, {{kOutput, "--output"}, true}});
    const auto request = read.error.isEmpty() ? requestFrom(read, &read.error) : std::nullopt;
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;

    // The port first: a device that will not open must not cost the user an old file.
    QSerialPort port;
    if (const auto refusal = openBoardPort(port, request->device)) {
        console.reportError(kCommand, QStringLiteral("%1 : %2").arg(request->device, *refusal));
        return kExitMisuse;
    }
    if (request->outputPath.isEmpty())
        return record(*request, port, console.out(), console);
    // Only a regular file: a named pipe without a reader would hold the recording for good.
    QFile file;
    if (const auto refusal = openRegularForOverwrite(file, request->outputPath)) {
        console.reportError(
            kCommand,
            QStringLiteral("impossible de créer %1 (%2)").arg(request->outputPath, *refusal));
        return kExitMisuse;
    }
    return record(*request, port, file, console);
}
