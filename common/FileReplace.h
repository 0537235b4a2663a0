#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file's whole content through a temporary file beside it, so that a failure
// (read-only folder, full disk) never leaves it half-written. Returns the system's reason
// on failure, nothing on success.
std::optional<QString> replaceFileContent(const QString& path, const QByteArray& bytes);
