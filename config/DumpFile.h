#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// temp.txt: the dump view's text for the desktop's text viewer.

inline constexpr char kDumpFileName[] = "temp.txt";

// The dump exactly as the board sent it (a bare LF or CR stays as it came), then CR LF.
QByteArray dumpFileBytes(const QByteArray& received);

// A view the user has edited: its raw text as 8-bit characters, each line break written
// CR LF, and a final CR LF.
QByteArray dumpFileBytes(const QString& rawViewText);

// How many characters of the dump as received lie before a place in the view, where every
// line break (CR LF, LF or CR as received) is one character.
int receivedPosition(const QByteArray& received, int viewPosition);

// Replaces the file as a whole, so that a failure never leaves a half-written dump behind.
// Tells why in French when the file cannot be written.
std::optional<QString> writeDumpFile(const QString& path, const QByteArray& bytes);
