/*
 * Turns a capture into CSV bytes and saves them under a name obtained through the caller's
 * prompts. exportCapture loops between the file dialog and the create question until the user
 * cancels or a write is attempted. A failed write shows its message and ends the export as well.
 */
#include "CaptureExport.h"

#include "ChannelText.h"
#include "FileNotSaved.h"
#include "FileReplace.h"

#include <QDir>
#include <QFileInfo>

namespace capture_export {

namespace {

constexpr char kLineEnd[] = "\r\n";

// The dialog hands back its initial pattern untouched when nothing was chosen.
bool isCancelled(const QString& fileName)
{
    // Only the last path component is compared, so the untouched pattern counts as a cancel in
    // whichever folder the dialog returns it.
    return fileName.isEmpty() || QFileInfo(fileName).fileName() == QLatin1String(kInitialName);
}

QString createQuestion(const QString& path)
{
    return QStringLiteral("Le fichier « %1 » n'existe pas.\nVoulez-vous le créer ?")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

QByteArray valueText(const Level& level)
{
    if (!level)
        return QByteArray();
    const QByteArray number = QByteArray::number(*level);
    // A number without a minus sign gets a blank in its place, and both kinds get a trailing one:
    // 0 gives " 0 " and -3 gives "-3 ".
    return (*level < 0 ? number : ' ' + number) + ' ';
}

QByteArray captureCsv(const LevelTable& capture)
{
    QByteArray csv = QByteArray("Frequence;Valeur") + kLineEnd + kLineEnd;
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        csv += channelFrequencyBytes(k) + ';' + valueText(capture[std::size_t(k)]) + kLineEnd;
    }
    return csv;
}

std::optional<QString> writeReplacing(const QString& path, const QByteArray& bytes)
{
    if (const auto reason = replaceFileContent(path, bytes))
        return fileNotSavedMessage(path, *reason);
    return std::nullopt;
}

void exportCapture(const Prompts& prompts, const QString& folder, const LevelTable& capture)
{
    QString dialogFolder = folder;
    QString initialName = QLatin1String(kInitialName);
    for (;;) {
        const QString path = prompts.askFileName(dialogFolder, initialName);
        if (isCancelled(path))
            return;
        // Only a new path raises the question, since the dialog has already confirmed replacing an
        // existing file.
        if (QFileInfo::exists(path) || prompts.askYesNo(createQuestion(path))) {
            if (const auto error = writeReplacing(path, captureCsv(capture)))
                prompts.showError(*error);
            return;
        }
        // "Non" to creating the file goes back to the dialog, with the name chosen.
        dialogFolder = QFileInfo(path).absolutePath();
        initialName = QFileInfo(path).fileName();
    }
}

} // namespace capture_export
