#pragma once

#include "RecordingFile.h"
#include "RecordingRotation.h"
#include "RecordingWriter.h"

#include <QFile>
#include <QObject>
#include <QSet>

#include <optional>

// Where a recording's rows go: an open stream (standard output), one file, or a file per local
// hour or day, which each row goes to by its own time. Each row is handed to the system at
// once, whole or not at all.
class RecordingOutput : public QObject {
    Q_OBJECT
public:
    explicit RecordingOutput(QIODevice& stream, QObject* parent = nullptr);
    // The file at `path`, or the rotated files named after it; a file that holds something
    // already is treated as `existing` says, but one this recording wrote to is gone on with
    // (the clock may come back to an hour it has left).
    RecordingOutput(QString path, ExistingFile existing, Rotation rotation,
                    QObject* parent = nullptr);

    // Opens the file that a row of this moment goes to: a file that will not do is told
    // before any frame comes. The failure is one French sentence that names the file.
    std::optional<QString> open(qint64 nowMs);
    // Writes the row, into a file of its own time; the failure is a French sentence naming
    // where it went wrong.
    std::optional<QString> write(const Sweep& sweep);

signals:
    // Something done to a file that the user must hear of.
    void notice(const QString& text);

private:
    std::optional<QString> openFile(const QString& path);

    QIODevice* m_stream = nullptr; // rows to the stream instead of files
    QString m_path;
    ExistingFile m_existing = ExistingFile::Refuse;
    Rotation m_rotation = Rotation::None;
    QFile m_file;
    QString m_filePath; // of the open file
    std::optional<RecordingWriter> m_writer;
    QSet<QString> m_written; // files this recording opened
};
