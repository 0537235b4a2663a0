#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file's whole content through a temporary file beside it, so that a failure
// (full disk) never leaves it half-written; in a folder where no temporary file can be
// made, a writable file is written in place. Only a missing or regular file is written:
// a named pipe, a device or a folder at the path is left alone. Returns the cause on
// failure, nothing on success.
std::optional<QString> replaceFileContent(const QString& path, const QByteArray& bytes);
