/*
 * Sorts what stands at a path into a FileKind and words that kind in French for messages. On POSIX
 * systems a path and an open descriptor go through the same kindOf(), so a check made before
 * opening and one made after it can be compared. Windows asks QFileInfo instead.
 */
#include "FileKind.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>

namespace {

FileKind kindOf(const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(status.st_mode))
        return FileKind::Directory;
    if (S_ISFIFO(status.st_mode))
        return FileKind::Fifo;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return FileKind::Device;
    if (S_ISSOCK(status.st_mode))
        return FileKind::Socket;
    return FileKind::Other;
}

} // namespace

FileKind fileKindOfDescriptor(int descriptor)
{
    struct stat status {};
    // A descriptor that cannot be examined counts as Other, so a caller that accepts only Regular
    // refuses it.
    return ::fstat(descriptor, &status) == 0 ? kindOf(status) : FileKind::Other;
}
#endif

FileKind fileKind(const QString& path)
{
#ifdef Q_OS_WIN
    // Windows has no named pipes or device nodes among ordinary paths.
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::Missing;
    if (info.isDir())
        return FileKind::Directory;
    return info.isFile() ? FileKind::Regular : FileKind::Other;
#else
    struct stat status {};
    // Any failure counts as Missing, not just an absent file: a dangling link or a folder that may
    // not be searched ends here too.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return FileKind::Missing;
    return kindOf(status);
#endif
}

QString fileKindDescription(FileKind kind)
{
    switch (kind) {
    case FileKind::Missing:
    case FileKind::Regular:
        return QString();
    case FileKind::Directory:
        return QStringLiteral("un dossier");
    case FileKind::Fifo:
        return QStringLiteral("un tube nommé (FIFO)");
    case FileKind::Device:
        return QStringLiteral("un périphérique");
    case FileKind::Socket:
        return QStringLiteral("une socket");
    case FileKind::Other:
        break;
    }
    return QStringLiteral("un fichier spécial");
}

// Meant for the refused kinds: Regular and Missing have an empty description, which would leave
// the sentence ending in "mais".
QString notARegularFileReason(FileKind kind)
{
    return QStringLiteral("ce n'est pas un fichier ordinaire mais %1")
        .arg(fileKindDescription(kind));
}
