#pragma once

#include "RecordingWriter.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// How much of a file's end is searched for the last row to go on after: many rows.
inline constexpr qsizetype kAppendTailBytes = 64 * 1024;

// Where rows go on in an existing CSV recording: after its last whole line (a row torn by a
// killed recording is cut off first), counting their milliseconds from the same moment as the
// rows before them, so that the file reads back as one recording. In a file of recordings put
// end to end, that is the moment of its last part.
struct AppendPoint {
    qint64 keptBytes = 0; // the file is cut back to this size
    RecordingStart start;
};

// head: the file's first bytes (up to kFormatProbeBytes); tail: its last ones (up to
// kAppendTailBytes); size: the file's. Nothing when rows cannot go on after it: a file that
// does not begin with a recording's header, or whose end holds no row to count from; then
// `refusal` says why, in French.
std::optional<AppendPoint> findAppendPoint(QByteArrayView head, QByteArrayView tail, qint64 size,
                                           QString* refusal);
