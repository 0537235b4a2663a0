/*
 * Draws a recording as a PNG in one pass over its sweeps. The arguments become a RenderRequest,
 * the output path is checked, and the sweeps go one by one into a RenderSelection, which then
 * supplies the sweeps, statistics and time limits that the picture and its title are made from.
 * The image is encoded in memory and handed over as the last step, so new content reaches its path
 * only once reading and drawing are done. Usage errors and unusable files share one exit status; a
 * selection without sweeps has its own.
 */
#include "RenderCommand.h"

#include "AnalysisPicture.h"
#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "DurationSyntax.h"
#include "ExitStatus.h"
#include "FileReplace.h"
#include "ImageOutput.h"
#include "LevelStatistics.h"
#include "NumberArguments.h"
#include "PictureTitle.h"
#include "RecordingInput.h"
#include "RenderSelection.h"
#include "SweepFileReader.h"
#include "TimeRangeText.h"
#include "TimeWindowArguments.h"
#include "TraceSet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace {

const QString kCommand = QStringLiteral("render");
const QString kOutput = QStringLiteral("-o");
const QString kSize = QStringLiteral("--size");
const QString kForce = QStringLiteral("--force");
const QString kNoTitle = QStringLiteral("--no-title");
const QString kSpan = QStringLiteral("--span");

// Smaller leaves no room for the axes; larger is no longer a picture one looks at.
inline constexpr int kSmallestSide = 200;
inline constexpr int kLargestSide = 10000;
// A span keeps its own sweeps: a day of them at the line's rate is about 120 MB.
inline constexpr qint64 kLongestSpanMs = 24 * 3600 * 1000;

// The side limits and the default size come from the constants that readSize and RenderRequest
// use, so the text follows when they change. The 24 h limit of --span is written out by hand, here
// and in requestFrom's message, and must be kept in step with kLongestSpanMs.
QString helpText()
{
    return QStringLiteral(
               "Usage : morvelandike-cli render FICHIER -o IMAGE.png [--size LARGEURxHAUTEUR]\n"
               "                                [--span DURÉE] [--from HEURE] [--to HEURE]\n"
               "                                [--force] [--no-title]\n"
               "\n"
               "Dessine l'image de la fenêtre d'analyse pour un journal brut (log.txt) ou un\n"
               "enregistrement CSV : la cascade, dont les lignes sont des tranches égales du "
               "temps\n"
               "montré (blanches quand aucune trame n'y est venue), les courbes du maximum et de\n"
               "la moyenne par canal sur ce temps, les axes et la légende, sous un titre qui "
               "donne\n"
               "le nom du fichier et l'heure de la première et de la dernière trame dessinées.\n"
               "Par défaut tout le fichier. FICHIER « - » lit l'entrée standard. Aucun écran\n"
               "n'est nécessaire.\n"
               "\n"
               "  -o, --output IMAGE.png   image PNG à écrire ; une image PNG existante est\n"
               "                           remplacée, jamais le fichier dessiné\n"
               "  --force                  remplace aussi un fichier existant qui n'est pas une\n"
               "                           image PNG\n"
               "  --size LARGEURxHAUTEUR   taille en pixels, de %1 à %2 de côté (par défaut "
               "%3x%4)\n"
               "  --span DURÉE             seulement cette durée, jusqu'à la dernière trame (ou\n"
               "                           jusqu'à --to) : 1m, 10m, 1h comme la fenêtre, ou 90s,\n"
               "                           20min, 3h..., jusqu'à 24h\n"
               "  --from HEURE             à partir de ce moment (inclus)\n"
               "  --to HEURE               jusqu'à ce moment (exclu)\n"
               "  --no-title               sans le titre\n"
               "  -h, --help               cette aide\n"
               "\n")
               .arg(kSmallestSide)
               .arg(kLargestSide)
               .arg(kDefaultPictureSize.width())
               .arg(kDefaultPictureSize.height()) +
           timeWindowHelp() +
           QStringLiteral(
               "\n"
               "Code de sortie : 0 image écrite, 1 aucune trame lisible dans le fichier ou le\n"
               "temps choisi, 2 erreur d'utilisation, fichier illisible, image impossible à\n"
               "écrire.\n");
}

// The window's spans as their list names them ("1m", "10m") or a duration ("90s", "3h").
std::optional<qint64> readSpan(const QString& text)
{
    const QString written = text.trimmed();
    // A bare final m is completed for readDurationMs: "10m" is passed on as "10min", while "10min"
    // itself ends in n and goes through unchanged.
    const bool minutes = written.endsWith(QLatin1Char('m'));
    const auto ms = readDurationMs(minutes ? written + QStringLiteral("in") : written);
    // Both ends are included: 1000 ms and 86400000 ms pass, 999 and 86400001 do not.
    if (!ms || *ms < 1000 || *ms > kLongestSpanMs)
        return std::nullopt;
    return ms;
}

std::optional<QSize> readSize(const QString& text)
{
    // Accepts x, X or the multiplication sign between the numbers, and the anchors refuse anything
    // around them. Being static, the pattern is built once.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)[xX×](\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Each side must lie within 200 to 10000, which also keeps the casts to int below from
    // overflowing: "1200x800" gives 1200 and 800, "1200x100" gives nothing.
    const auto width = readWholeNumber(match.captured(1), kSmallestSide, kLargestSide);
    const auto height = readWholeNumber(match.captured(2), kSmallestSide, kLargestSide);
    if (!width || !height)
        return std::nullopt;
    return QSize(int(*width), int(*height));
}

// The defaults stand for options left out: no limit at either end of the window, no span, a title,
// and no forced replacement.
struct RenderRequest {
    QString path;
    QString imagePath;
    QSize size = kDefaultPictureSize;
    TimeWindow window{std::nullopt, std::nullopt};
    std::optional<qint64> spanMs;
    bool force = false;
    bool titled = true;
};

// Checks one thing after another and stops at the first problem, so the error holds a single
// message and no half-filled request gets out.
std::optional<RenderRequest> requestFrom(const ReadArguments& read, QString* error)
{
    if (read.positionals.size() != 1) {
        *error = read.positionals.isEmpty() ? QStringLiteral("fichier manquant")
                                            : QStringLiteral("un seul fichier à la fois");
        return std::nullopt;
    }
    RenderRequest request;
    request.path = read.positionals.first();
    request.imagePath = read.value(kOutput).value_or(QString());
    request.force = read.has(kForce);
    request.titled = !read.has(kNoTitle);
    // A missing -o and one with an empty value end in the same message.
    if (request.imagePath.isEmpty()) {
        *error = QStringLiteral("image à écrire manquante (-o IMAGE.png)");
        return std::nullopt;
    }
    if (const auto text = read.value(kSize)) {
        const auto size = readSize(*text);
        if (!size) {
            *error = QStringLiteral("taille « %1 » invalide : LARGEURxHAUTEUR, de %2 à %3 pixels "
                                    "de côté")
                         .arg(*text)
                         .arg(kSmallestSide)
                         .arg(kLargestSide);
            return std::nullopt;
        }
        request.size = *size;
    }
    if (const auto text = read.value(kSpan)) {
        // The span stays empty when --span is absent, which means no such limit; inside this
        // branch, empty can only mean that readSpan refused the text.
        request.spanMs = readSpan(*text);
        if (!request.spanMs) {
            *error = QStringLiteral("durée « %1 » invalide pour --span : 1m, 10m, 1h ou un entier "
                                    "suivi de s, min ou h, de 1 s à 24 h")
                         .arg(*text);
            return std::nullopt;
        }
    }
    // No message is set on this path: readTimeWindow is given the error to fill in itself.
    const auto window = readTimeWindow(read, error);
    if (!window)
        return std::nullopt;
    request.window = *window;
    return request;
}

// Encodes into a buffer, not into the destination, so that replaceFileContent is handed finished
// bytes.
QByteArray pngOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// The title names the file without its folders: the picture may go where they mean nothing.
QString titleOf(const RecordingInput& input, qint64 firstMs, qint64 lastMs)
{
    // For /data/run.csv the title shows run.csv; the label of standard input is no path and is
    // used as it stands.
    const QString name =
        input.isStandardInput() ? input.name() : QFileInfo(input.name()).fileName();
    return QStringLiteral("%1, %2").arg(name, timeRangeText(firstMs, lastMs));
}

// The analysis picture under its title, the whole at the asked size.
QImage titledPicture(const RenderSelection& selection, const TraceSet& traces, QSize size,
                     const QString& title)
{
    // The band is taken out of the asked height, not added to it: with 1000x700 and a band of 40,
    // the picture is 1000x660 and is drawn from y = 40.
    const int band = picture_title::bandHeight();
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    picture_title::paint(painter, QRect(0, 0, size.width(), band), title);
    painter.drawImage(0, band,
                      renderAnalysisPicture(selection.sweeps(), traces, selection.fromMs(),
                                            selection.toMs(), size - QSize(0, band)));
    return image;
}

} // namespace

int runRender(const QStringList& arguments, Console& console)
{
    // The flag after the names tells whether a value follows. The two names -o and --output belong
    // to one option, looked up by kOutput.
    ReadArguments read =
        readArguments(arguments, QList<CommandOption>{{{kOutput, "--output"}, true},
                                                      {{kSize}, true},
                                                      {{kSpan}, true},
                                                      {{kForce}, false},
                                                      {{kNoTitle}, false}} +
                                     timeWindowOptions());
    // requestFrom writes into read.error too, so bad syntax and bad values reach
    // answerHelpOrMisuse by the same route. Arguments already found faulty are not examined
    // further.
    const auto request = read.error.isEmpty() ? requestFrom(read, &read.error) : std::nullopt;
    // Past this return the request must hold a value, since the code below dereferences it without
    // a test.
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;
    // Text needs fonts, which only a GUI application provides (main makes one, offscreen).
    Q_ASSERT(qobject_cast<QGuiApplication*>(QCoreApplication::instance()));

    // Before the reading, which may take long: nothing the user keeps is ever replaced.
    RecordingInput input(request->path);
    // The recording's path goes along so that the image does not replace the very file being
    // drawn; standard input has no path to compare.
    if (const auto refusal = imageOutputRefusal(request->imagePath,
                                                input.isStandardInput() ? QString() : request->path,
                                                request->force)) {
        console.reportError(kCommand, *refusal);
        return kExitMisuse;
    }
    SweepFileReader reader;
    if (const auto error = input.open(reader)) {
        console.reportError(kCommand, *error);
        return kExitMisuse;
    }
    RenderSelection selection(request->window, request->spanMs, request->size.height());
    // A refusal by add ends the command at once as a misuse of the time window, even if earlier
    // sweeps were taken.
    for (Sweep sweep; reader.next(sweep);) {
        if (!selection.add(sweep)) {
            console.reportMisuse(kCommand, emptyTimeWindowMessage());
            return kExitMisuse;
        }
    }
    // The loop ends in the same way at the end of the input and on a failure, so only the reader's
    // error tells them apart. A failed reading gives no image, even when sweeps were already
    // selected.
    if (!reader.error().isEmpty()) {
        console.reportError(kCommand, reader.error());
        return kExitMisuse;
    }
    // Damage is reported but does not stop the drawing: the command can still succeed with the
    // sweeps that could be read.
    for (const QString& damage : reader.damage())
        console.reportError(kCommand, damage);
    // Comes before the title, which needs a first and a last sweep. The chosen time is mentioned
    // only if --span, --from or --to was given, so that an empty file is not blamed on a choice
    // nobody made.
    if (selection.isEmpty()) {
        const bool chosen = request->spanMs || request->window.hasFrom() || request->window.hasTo();
        console.reportError(kCommand,
                            QStringLiteral("%1 ne contient aucune trame à dessiner%2")
                                .arg(input.nameInSentence(),
                                     chosen ? QStringLiteral(" dans le temps choisi") : QString()));
        return kExitNothingFound;
    }

    TraceSet traces;
    // The curves are fed from the selection's statistics, then limited to the two that the help
    // text promises, maximum and mean.
    setHolds(traces, selection.statistics());
    traces.shown = TraceKind::MaxHold | TraceKind::Mean;
    // Without a title the picture fills the whole size; with one it gives up the height of the
    // band.
    const QImage image =
        request->titled ? titledPicture(selection, traces, request->size,
                                        titleOf(input, selection.firstMs(), selection.lastMs()))
                        : renderAnalysisPicture(selection.sweeps(), traces, selection.fromMs(),
                                                selection.toMs(), request->size);
    // A returned reason means the write failed; it is quoted in the message, and the exit status
    // is the same as for an unreadable input.
    if (const auto reason = replaceFileContent(request->imagePath, pngOf(image))) {
        console.reportError(
            kCommand,
            QStringLiteral("impossible d'écrire %1 (%2)").arg(request->imagePath, *reason));
        return kExitMisuse;
    }
    return kExitSuccess;
}
