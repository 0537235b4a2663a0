#pragma once

#include <QString>

// What the analysis tells the user about its files, in French, naming the file.

// A file could not be opened or read; reason: the system's.
QString notReadMessage(const QString& path, const QString& reason);
QString emptyFileMessage(const QString& path);
QString unknownFormatMessage(const QString& path);

// Parts of a file that could not be read, for a list of them.
// "1 ligne illisible ignorée", "4 lignes illisibles ignorées".
QString unreadableLinesText(qint64 count);
// The file's size or time changed between its opening and its end: what was read may be
// neither all of it nor one version of it.
QString changedWhileReadText();

// The same of standard input, which the companion reads for "-".
QString standardInputNotReadMessage(const QString& reason);
QString standardInputEmptyMessage();
QString standardInputUnknownFormatMessage();
