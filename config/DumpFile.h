#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// temp.txt: the dump view's text for the desktop's text viewer.

inline constexpr char kDumpFileName[] = "temp.txt";

// The view's raw text as 8-bit characters, each line break written CR LF, and a final CR LF.
QByteArray dumpFileBytes(const QString& rawViewText);

// Replaces the file as a whole, so that a failure never leaves a half-written dump behind.
// Tells why in French when the file cannot be written.
std::optional<QString> writeDumpFile(const QString& path, const QByteArray& bytes);
