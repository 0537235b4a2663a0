#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>

// Writes all of `bytes` to an unbuffered device (a file opened with QIODevice::Unbuffered,
// standard output), so that they reach the system now. A disk that fills up part way
// makes a short write that tells no cause (Qt says "Unknown error"): what remains is
// written again, which either goes on or fails with the system's reason. Returns that
// reason in French; nothing when every byte went.
std::optional<QString> writeWhole(QIODevice& device, const QByteArray& bytes);
