#pragma once

#include <QString>

#include <optional>

// Whether a picture drawn from a recording may be written at a path, told before the
// recording is read: never over the recording itself, whatever the names (a link, the same
// file under another path), never over a folder, a pipe or a device, and over an existing
// file only when it is a PNG picture (or empty), unless the user forces it. Returns why not,
// in French, as one line.
std::optional<QString> imageOutputRefusal(const QString& imagePath, const QString& recordingPath,
                                          bool force);
