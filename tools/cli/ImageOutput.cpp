/*
 * Decides whether a picture may be written at a path and returns the first reason against it. The
 * checks go from the recording itself, to the kind of thing at the path, to what an existing file
 * holds; force lifts only the last.
 */
#include "ImageOutput.h"

#include "FileKind.h"
#include "RegularFile.h"
#include "SameFile.h"

namespace {

// Every PNG file begins with these bytes.
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// A file that holds something else than a picture, or that cannot even be read to tell.
bool holdsMoreThanAPicture(const QString& path)
{
    // Only as many bytes as the signature has are asked for, so a PNG gives exactly those 8. A
    // file of 3 bytes counts as something else, an empty one does not.
    const FileRead start = readRegularFileStart(path, kPngSignature.size());
    return start.status != FileRead::Status::Read ||
           !(start.content.isEmpty() || start.content == kPngSignature);
}

} // namespace

std::optional<QString> imageOutputRefusal(const QString& imagePath, const QString& recordingPath,
                                          bool force)
{
    if (isSameFile(imagePath, recordingPath)) {
        return QStringLiteral("impossible d'écrire %1 : c'est le fichier à dessiner (%2)")
            .arg(imagePath, recordingPath);
    }
    const FileKind kind = fileKind(imagePath);
    // A missing path passes, and a regular file goes on to the next check.
    if (kind != FileKind::Missing && kind != FileKind::Regular) {
        return QStringLiteral("impossible d'écrire %1 (%2)")
            .arg(imagePath, notARegularFileReason(kind));
    }
    if (kind == FileKind::Regular && !force && holdsMoreThanAPicture(imagePath)) {
        return QStringLiteral("%1 existe et n'est pas une image PNG : ajoutez --force pour le "
                              "remplacer")
            .arg(imagePath);
    }
    return std::nullopt;
}
