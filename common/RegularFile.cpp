#include "RegularFile.h"

#include "ErrorCause.h"
#include "FileKind.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString tooLargeReason(qint64 maxBytes)
{
    return QStringLiteral("le fichier dépasse %1 Kio, bien plus qu'il ne devrait")
        .arg(maxBytes / 1024);
}

#ifndef Q_OS_WIN

// Opened without blocking (a named pipe with no writer would otherwise hold the caller for
// good), then checked on the open descriptor, so that nothing swapped in between slips through.
int openRegular(const QString& path, int flags, QString* reason, bool* missing)
{
    if (const FileKind kind = fileKind(path);
        kind != FileKind::Missing && kind != FileKind::Regular) {
        *reason = notARegularFileReason(kind);
        return -1;
    }
    const int fd =
        ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        *missing = error == ENOENT;
        // A pipe opened for writing with no reader refuses itself this way.
        *reason = error == ENXIO ? notARegularFileReason(FileKind::Fifo) : errorCause(error);
        return -1;
    }
    if (const FileKind kind = fileKindOfDescriptor(fd); kind != FileKind::Regular) {
        *reason = notARegularFileReason(kind);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

#endif

// Reads up to maxBytes; with `wholeOnly`, a longer file is refused rather than cut.
FileRead readRegular(const QString& path, qint64 maxBytes, bool wholeOnly)
{
    FileRead result;
    QString reason;
#ifdef Q_OS_WIN
    const FileKind kind = fileKind(path);
    if (kind == FileKind::Missing)
        return result;
    QFile file(path);
    if (kind != FileKind::Regular)
        reason = notARegularFileReason(kind);
    else if (!file.open(QIODevice::ReadOnly))
        reason = errorCauseOf(file.errorString());
#else
    bool missing = false;
    const int fd = openRegular(path, O_RDONLY, &reason, &missing);
    if (missing)
        return result;
    QFile file;
    if (fd >= 0 && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = errorCauseOf(file.errorString());
        ::close(fd);
    }
#endif
    if (reason.isEmpty()) {
        // One byte more than allowed tells a file that is too large, even one still growing.
        result.content = file.read(wholeOnly ? maxBytes + 1 : maxBytes);
        if (result.content.size() > maxBytes)
            reason = tooLargeReason(maxBytes);
        else if (file.error() != QFileDevice::NoError)
            reason = errorCauseOf(file.errorString());
    }
    if (!reason.isEmpty()) {
        result.content.clear();
        result.status = FileRead::Status::Refused;
        result.reason = reason;
        return result;
    }
    result.status = FileRead::Status::Read;
    return result;
}

enum class WriteFrom { End, Start };

std::optional<QString> openRegularForWriting(QFile& file, const QString& path, WriteFrom from)
{
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered |
        (from == WriteFrom::End ? QIODevice::Append : QIODevice::Truncate);
#ifdef Q_OS_WIN
    const FileKind kind = fileKind(path);
    if (kind != FileKind::Missing && kind != FileKind::Regular)
        return notARegularFileReason(kind);
    file.setFileName(path);
    if (!file.open(mode))
        return errorCauseOf(file.errorString());
    return std::nullopt;
#else
    QString reason;
    bool missing = false;
    // O_TRUNC empties regular files only: a pipe or a device swapped in after the check of
    // the path is left as it was, and refused on its descriptor.
    const int flags = O_WRONLY | O_CREAT | (from == WriteFrom::End ? O_APPEND : O_TRUNC);
    const int fd = openRegular(path, flags, &reason, &missing);
    if (fd < 0)
        return reason;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return errorCauseOf(file.errorString());
    }
    return std::nullopt;
#endif
}

} // namespace

std::optional<QString> refusalToRead(const QString& path, qint64 maxBytes)
{
    const FileKind kind = fileKind(path);
    if (kind == FileKind::Missing)
        return std::nullopt;
    if (kind != FileKind::Regular)
        return notARegularFileReason(kind);
    if (QFileInfo(path).size() > maxBytes)
        return tooLargeReason(maxBytes);
    return std::nullopt;
}

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    return readRegular(path, maxBytes, true);
}

FileRead readRegularFileStart(const QString& path, qint64 maxBytes)
{
    return readRegular(path, maxBytes, false);
}

std::optional<QString> openRegularForAppend(QFile& file, const QString& path)
{
    return openRegularForWriting(file, path, WriteFrom::End);
}

std::optional<QString> openRegularForOverwrite(QFile& file, const QString& path)
{
    return openRegularForWriting(file, path, WriteFrom::Start);
}
