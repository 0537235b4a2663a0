/*
 * Sends each row to a fixed stream or to the file that the row's own time selects. A stream has
 * its writer from construction on; a file gets one in openFile, which write calls whenever
 * recordingFilePath yields a path other than the open one.
 */
#include "RecordingOutput.h"

#include <utility>

RecordingOutput::RecordingOutput(QIODevice& stream, QObject* parent)
    : QObject(parent), m_stream(&stream)
{
    m_writer.emplace(stream);
}

RecordingOutput::RecordingOutput(QString path, ExistingFile existing, Rotation rotation,
                                 QObject* parent)
    : QObject(parent), m_path(std::move(path)), m_existing(existing), m_rotation(rotation)
{
}

std::optional<QString> RecordingOutput::open(qint64 nowMs)
{
    if (m_stream)
        return std::nullopt;
    return openFile(recordingFilePath(m_path, m_rotation, nowMs));
}

std::optional<QString> RecordingOutput::write(const Sweep& sweep)
{
    if (!m_stream) {
        const QString path = recordingFilePath(m_path, m_rotation, sweep.timeMs);
        if (path != m_filePath) {
            if (const auto refusal = openFile(path))
                return refusal;
        }
    }
    const auto failure = m_writer->write(sweep);
    if (!failure)
        return std::nullopt;
    const QString target = m_stream ? QStringLiteral("la sortie standard") : m_filePath;
    return QStringLiteral("impossible d'écrire dans %1 (%2)").arg(target, *failure);
}

std::optional<QString> RecordingOutput::openFile(const QString& path)
{
    // The old writer was built on m_file, so it goes before that file is closed and reused.
    // m_filePath stays empty if the opening fails, so the next row tries again.
    m_writer.reset();
    m_file.close();
    m_filePath.clear();
    QString refusal;
    // A file opened earlier in this run holds rows that Replace would wipe and that Refuse would
    // stop at.
    const ExistingFile existing = m_written.contains(path) ? ExistingFile::Append : m_existing;
    const std::optional<OpenedRecording> opened =
        openRecordingFile(m_file, path, existing, &refusal);
    if (!opened)
        return refusal;
    m_written.insert(path);
    m_filePath = path;
    m_writer.emplace(m_file, opened->start);
    if (!opened->notice.isEmpty())
        emit notice(opened->notice);
    return std::nullopt;
}
