#pragma once

#include <QByteArray>

#include <optional>

// Bytes as uppercase hex pairs separated by blanks, for logs: "70 61 72".
QByteArray hexText(const QByteArray& bytes);

// Hex pairs, with blanks allowed between bytes ("706172" or "70 61 72"); nothing for a text
// that holds anything else or an odd digit.
std::optional<QByteArray> bytesFromHex(const QByteArray& text);
