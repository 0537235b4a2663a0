#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Reading and appending that never block on what stands at the path and never read more
// than asked: only regular files are opened.

struct FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    QByteArray content; // when Read
    QString reason;     // when Refused: in French, the cause for the user
};

// The whole file when it is a regular file of at most maxBytes.
FileRead readRegularFile(const QString& path, qint64 maxBytes);

// The first maxBytes of a regular file (all of a shorter one), whatever its size.
FileRead readRegularFileStart(const QString& path, qint64 maxBytes);

// For a file that another reader opens (Qt's settings): why it must not be opened, in
// French, when what stands at the path is not a regular file or is larger than maxBytes;
// nothing for a missing file or a regular one within the bound. Looks without opening.
std::optional<QString> refusalToRead(const QString& path, qint64 maxBytes);

// Opens the file at `path` for appending, unbuffered, creating it when missing. A path that
// is not a regular file (a named pipe, a device, a folder) is refused without blocking.
// Returns the cause, in French, when the file is not open.
std::optional<QString> openRegularForAppend(QFile& file, const QString& path);

// The same, but emptied to be written from its start.
std::optional<QString> openRegularForOverwrite(QFile& file, const QString& path);
