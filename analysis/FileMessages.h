#pragma once

#include <QString>

// What the analysis tells the user about its files, in French, naming the file.

// A file could not be opened or read; reason: the system's.
QString notReadMessage(const QString& path, const QString& reason);
QString emptyFileMessage(const QString& path);
QString unknownFormatMessage(const QString& path);

// The same of standard input, which the companion reads for "-".
QString standardInputNotReadMessage(const QString& reason);
QString standardInputEmptyMessage();
QString standardInputUnknownFormatMessage();
