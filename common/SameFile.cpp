/*
 * Tells whether two paths lead to one file, through different spellings or symbolic links and, on
 * POSIX systems, hard links.
 */
#include "SameFile.h"

#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

bool isSameFile(const QString& first, const QString& second)
{
#ifdef Q_OS_WIN
    const QString firstFile = QFileInfo(first).canonicalFilePath();
    // A missing file has an empty canonical path; without this test two missing files would be
    // equal.
    return !firstFile.isEmpty() &&
           firstFile.compare(QFileInfo(second).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#else
    struct stat firstStatus {};
    struct stat secondStatus {};
    // Inode numbers are unique only within one device, so both must agree.
    return ::stat(QFile::encodeName(first).constData(), &firstStatus) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &secondStatus) == 0 &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
#endif
}
