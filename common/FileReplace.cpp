#include "FileReplace.h"

#include "FileKind.h"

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
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // flush() before commit(): commit() alone reports success after a short write.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
