#pragma once

#include <QString>
#include <QtGlobal>

// What stands at a path, following symbolic links (a link to a regular file is the user's
// choice and is used as that file). Our files (settings, log, dump, exports) must be
// regular files: a named pipe blocks whoever opens it, a device reads forever or is a
// system node that must never be replaced.
enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket, Other };

FileKind fileKind(const QString& path);

#ifndef Q_OS_WIN
// The same for an open file descriptor.
FileKind fileKindOfDescriptor(int descriptor);
#endif

// "un dossier", "un tube nommé (FIFO)", "un périphérique", ... for messages; empty for a
// regular or missing file.
QString fileKindDescription(FileKind kind);

// "ce n'est pas un fichier ordinaire mais un tube nommé (FIFO)", as a cause in a message.
QString notARegularFileReason(FileKind kind);
