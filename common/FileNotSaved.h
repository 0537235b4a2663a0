#pragma once

#include <QString>

// What the user is told, in French and naming the file, when a file could not be written;
// reason: the system's.
QString fileNotSavedMessage(const QString& path, const QString& reason);
