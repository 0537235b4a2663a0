#pragma once

#include "RecordingWriter.h"

#include <QFile>
#include <QString>

#include <optional>

// What record does with a file that already holds something: an empty one is begun anew.
enum class ExistingFile { Refuse, Append, Replace };

// A recording's file, open for its rows.
struct OpenedRecording {
    RecordingStart start;
    // What was done to the file that the user must hear of (a torn last row cut off); empty
    // when nothing was.
    QString notice;
};

// Opens `path` for a recording's rows: a missing or empty file is begun; one that holds
// something is refused, gone on with (after its last whole row, its header checked) or
// replaced, as `existing` says. Only regular files, opened without blocking. Nothing when the
// rows cannot go there, and then `refusal` says why in one French sentence that names the file;
// a refused file is left as it was.
std::optional<OpenedRecording> openRecordingFile(QFile& file, const QString& path,
                                                 ExistingFile existing, QString* refusal);
