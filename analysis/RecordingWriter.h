#pragma once

#include "SweepSequence.h"

#include <QIODevice>
#include <QString>

#include <optional>

// Where a file stands before a writer's first row: new, or a recording that rows go on after.
struct RecordingStart {
    bool headerWritten = false;
    // The moment the ms column counts from, when the file holds rows already: the rows that
    // follow count from it too, so that the file reads back as one recording.
    std::optional<qint64> firstMs;
};

// Writes a CSV recording row by row to an open, unbuffered device (a file, standard output):
// the header with the first row, and each row handed to the system at once, so that a
// killed recording loses at most the row being written. Unlike the other files the program
// writes, a recording grows in place: going through a temporary file would lose it all on a
// kill. A row goes whole or not at all: when the disk fills up part way, what went of it is
// cut off the file again (a pipe cannot take it back).
class RecordingWriter {
public:
    explicit RecordingWriter(QIODevice& device, RecordingStart start = {})
        : m_device(device), m_headerWritten(start.headerWritten), m_firstMs(start.firstMs)
    {
    }

    // The cause, in French, when the row could not be written.
    std::optional<QString> write(const Sweep& sweep);

private:
    QIODevice& m_device;
    bool m_headerWritten = false;
    std::optional<qint64> m_firstMs;
};

// Saves sweeps [first, end) of a sequence as a CSV recording, through a temporary file that
// then replaces the file. Returns the message for the user, in French, on failure.
std::optional<QString> saveRecording(const QString& path, const SweepSequence& sweeps,
                                     qsizetype first, qsizetype end);
