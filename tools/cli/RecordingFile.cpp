/*
 * Prepares a file for a recording's rows and says where they go on. The file is opened for
 * appending first, then its size decides: an empty one is ready at once, while one with content is
 * refused, checked through findAppendPoint, or emptied. Bytes past the kept length are cut only
 * once that check has passed. Each failure after the opening closes the file and fills the
 * refusal.
 */
#include "RecordingFile.h"

#include "ErrorCause.h"
#include "FileKind.h"
#include "RecordingAppendPoint.h"
#include "RecordingFormat.h"
#include "RegularFile.h"

namespace {

// Reads the two ends of the file, which is all that going on after its last row needs.
std::optional<AppendPoint> appendPointOf(const QString& path, qint64 size, QString* refusal)
{
    // A second handle does the reading, apart from the one the caller holds open for appending.
    QFile reader(path);
    QByteArray head;
    QByteArray tail;
    if (reader.open(QIODevice::ReadOnly)) {
        head = reader.read(kFormatProbeBytes);
        // A file shorter than kAppendTailBytes is read from 0, so the tail is then the whole file
        // and overlaps the head.
        const qint64 tailStart = std::max<qint64>(0, size - kAppendTailBytes);
        if (reader.seek(tailStart))
            tail = reader.read(size - tailStart);
    }
    // A file that will not open is caught here, before findAppendPoint could judge empty bytes as
    // if they were its content.
    if (!reader.isOpen() || reader.error() != QFileDevice::NoError) {
        *refusal = QStringLiteral("impossible de lire %1 (%2)")
                       .arg(path, errorCauseOf(reader.errorString()));
        return std::nullopt;
    }
    QString reason;
    const std::optional<AppendPoint> point = findAppendPoint(head, tail, size, &reason);
    if (!point)
        *refusal =
            QStringLiteral("impossible d'enregistrer à la suite de %1 : %2").arg(path, reason);
    return point;
}

} // namespace

std::optional<OpenedRecording> openRecordingFile(QFile& file, const QString& path,
                                                 ExistingFile existing, QString* refusal)
{
    // Opened to append whatever follows: nothing the file holds is lost by the opening itself.
    const bool existed = fileKind(path) == FileKind::Regular;
    // Whether the file existed is asked before this call, since opening may create it; the message
    // then tells writing from creating.
    if (const auto failure = openRegularForAppend(file, path)) {
        *refusal = existed ? QStringLiteral("impossible d'écrire dans %1 (%2)").arg(path, *failure)
                           : QStringLiteral("impossible de créer %1 (%2)").arg(path, *failure);
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size == 0)
        return OpenedRecording{};
    if (existing == ExistingFile::Refuse) {
        *refusal = QStringLiteral("%1 existe déjà : ajoutez --append pour enregistrer à sa suite "
                                  "ou --force pour le remplacer")
                       .arg(path);
        file.close();
        return std::nullopt;
    }
    AppendPoint point; // replaced: nothing kept
    if (existing == ExistingFile::Append) {
        const std::optional<AppendPoint> found = appendPointOf(path, size, refusal);
        if (!found) {
            file.close();
            return std::nullopt;
        }
        point = *found;
    }
    OpenedRecording opened{point.start, QString()};
    // A replacement keeps 0 bytes of a file that is not empty, so only an append with no torn row
    // returns here.
    if (point.keptBytes == size)
        return opened;
    if (!file.resize(point.keptBytes)) {
        *refusal = QStringLiteral("impossible d'écrire dans %1 (%2)")
                       .arg(path, errorCauseOf(file.errorString()));
        file.close();
        return std::nullopt;
    }
    // With a size of 1000 and 980 bytes kept, the notice says 20 octets; a replacement cuts
    // without a notice.
    if (existing == ExistingFile::Append) {
        const qint64 cut = size - point.keptBytes;
        opened.notice = QStringLiteral("%1 finissait par une ligne incomplète (%2 %3), retirée "
                                       "avant de reprendre")
                            .arg(path)
                            .arg(cut)
                            .arg(cut > 1 ? QStringLiteral("octets") : QStringLiteral("octet"));
    }
    return opened;
}
