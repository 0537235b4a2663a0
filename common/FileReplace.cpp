#include "FileReplace.h"

#include "ErrorCause.h"
#include "FileKind.h"
#include "WholeWrite.h"

#include <QSaveFile>

std::optional<QString> replaceFileContent(const QString& path, const QByteArray& bytes)
{
    // A named pipe would block us, and replacing a device node (as root, /dev/null) would
    // break the system: only regular files are ever replaced.
    if (const FileKind kind = fileKind(path);
        kind != FileKind::Missing && kind != FileKind::Regular)
        return notARegularFileReason(kind);
    QSaveFile file(path);
    // A writable file in a folder we may not write: no temporary file can go beside it, so
    // it is written in place (the failures below are still reported).
    file.setDirectWriteFallback(true);
    // Unbuffered: a full disk shows in the write itself, with its cause.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return errorCauseOf(file.errorString());
    if (const auto failure = writeWhole(file, bytes)) {
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return errorCauseOf(file.errorString());
    return std::nullopt;
}
