/*
 * Carries the window's file work from the dialog to the result. Opening hands the chosen path to
 * the loader, whose progress and end come back as signals; readingFinished() then either announces
 * the recording or shows why there is none. The three exports share one path: askSaveName()
 * settles the file, the source is asked for its data, a writer returns a failure or nothing, and
 * tell() shows it. An empty path means the user gave up, and ends the action without a message.
 */
#include "RecordingFiles.h"

#include "FileKind.h"
#include "FileNotSaved.h"
#include "FileReplace.h"
#include "RecordingWriter.h"
#include "StatisticsCsv.h"
#include "WindowSettings.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// What each export asks for: the dialog's title, the start of the name it suggests (a time
// stamp follows, so that an export does not replace the last one by default), the suffix and
// the dialog's filter.
struct ExportFile {
    QString title;
    QString baseName;
    QString suffix;
    QString filter;
};

const ExportFile kRecordingFile{QStringLiteral("Exporter les trames de la durée choisie"),
                                QStringLiteral("enregistrement"), QStringLiteral(".csv"),
                                QStringLiteral("Fichiers CSV (*.csv)")};
const ExportFile kOccupancyFile{QStringLiteral("Exporter l'occupation des bandes"),
                                QStringLiteral("occupation"), QStringLiteral(".csv"),
                                QStringLiteral("Fichiers CSV (*.csv)")};
const ExportFile kPictureFile{QStringLiteral("Exporter l'image de l'analyse"),
                              QStringLiteral("analyse"), QStringLiteral(".png"),
                              QStringLiteral("Images PNG (*.png)")};

QString noSweepMessage(const QString& path)
{
    return QStringLiteral("Le fichier « %1 » ne contient aucune trame.")
        .arg(QDir::toNativeSeparators(path));
}

// Returns nothing on success, or else the message to show. The image is first encoded in memory,
// so a failed encoding ends here before the file at path is touched.
std::optional<QString> savePng(const QString& path, const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return fileNotSavedMessage(path, QStringLiteral("l'image n'a pas pu être codée en PNG"));
    if (const std::optional<QString> reason = replaceFileContent(path, buffer.data()))
        return fileNotSavedMessage(path, *reason);
    return std::nullopt;
}

QString replaceQuestion(const QString& path)
{
    return QStringLiteral("Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?")
        .arg(QDir::toNativeSeparators(path));
}

// Asks for a file to write; empty when cancelled. A path where something other than a
// regular file stands (a named pipe, a device) is refused at once; replacing an existing
// file is asked.
QString askSaveName(const FilePrompts& prompts, WindowSettings& settings, const ExportFile& file)
{
    // The stamp has no colons, which Windows does not allow in file names.
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString initial =
        QDir(settings.folder()).filePath(file.baseName + '-' + stamp + file.suffix);
    const QString path = prompts.askSaveName(file.title, initial, file.filter);
    if (path.isEmpty())
        return path;
    // Remembered before the file's kind is looked at: even a refused path or a "no" below makes
    // the next dialog start in this folder.
    settings.setFolder(QFileInfo(path).absolutePath());
    // Only a missing file goes through without a question. A regular file needs a yes, and a no
    // returns the same empty path as a cancelled dialog, so callers have a single case to test.
    switch (const FileKind kind = fileKind(path)) {
    case FileKind::Missing:
        return path;
    case FileKind::Regular:
        return prompts.askYesNo(replaceQuestion(path)) ? path : QString();
    default:
        prompts.showError(fileNotSavedMessage(path, notARegularFileReason(kind)));
        return QString();
    }
}

} // namespace

// The settings are held by reference and must outlive this object.
RecordingFiles::RecordingFiles(WindowSettings& settings, Sources sources, QObject* parent)
    : QObject(parent), m_settings(settings), m_sources(std::move(sources))
{
    connect(&m_loader, &RecordingLoader::progressed, this, &RecordingFiles::readingChanged);
    connect(&m_loader, &RecordingLoader::finished, this, &RecordingFiles::readingFinished);
}

void RecordingFiles::open(int threshold, SpanChoice span)
{
    // Cancelling the dialog leaves a reading already under way untouched; it is dropped only once
    // start() is called.
    const QString path = m_prompts.askOpenName(m_settings.folder());
    if (path.isEmpty())
        return;
    m_settings.setFolder(QFileInfo(path).absolutePath());
    if (!m_loader.start(path, threshold, span))
        m_prompts.showError(m_loader.error());
    // Sent after a failed start too: start() has by then dropped any former reading, so the state
    // has changed either way.
    emit readingChanged();
}

void RecordingFiles::readingFinished()
{
    // The error is tested first, because a reading that failed at its first sweep also has a count
    // of 0 and must show its own reason.
    if (!m_loader.error().isEmpty()) {
        m_prompts.showError(m_loader.error());
    } else if (m_loader.sweepsRead() == 0) {
        // The loader does not count an empty file as an error and still holds a model for it;
        // cancel() drops that model.
        m_loader.cancel();
        m_prompts.showError(noSweepMessage(m_loader.path()));
    } else {
        emit recordingRead();
    }
    emit readingChanged();
}

void RecordingFiles::tell(const std::optional<QString>& failure)
{
    if (failure)
        m_prompts.showError(*failure);
}

void RecordingFiles::exportRecording()
{
    const QString path = askSaveName(m_prompts, m_settings, kRecordingFile);
    if (path.isEmpty())
        return;
    // Asked for after the dialog, since the model shown may have changed while it was open.
    const AnalysisModel& model = m_sources.shownModel();
    // The span runs from its first index to the end of the history, hence the size as last
    // argument.
    tell(saveRecording(path, model.history(), model.spanFirstIndex(), model.history().size()));
}

void RecordingFiles::exportOccupancy()
{
    const QString path = askSaveName(m_prompts, m_settings, kOccupancyFile);
    if (path.isEmpty())
        return;
    const AnalysisModel& model = m_sources.shownModel();
    // Occupancy depends on the threshold, so the model's own goes along with its statistics.
    tell(saveBandTable(path, model.spanStatistics(), model.threshold()));
}

void RecordingFiles::exportPicture()
{
    const QString path = askSaveName(m_prompts, m_settings, kPictureFile);
    if (path.isEmpty())
        return;
    // The picture is asked for last, so a cancelled dialog costs no image.
    tell(savePng(path, m_sources.picture()));
}
