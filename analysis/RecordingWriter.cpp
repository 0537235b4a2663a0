#include "RecordingWriter.h"

#include "FileMessages.h"
#include "FileNotSaved.h"
#include "FileReplace.h"
#include "RecordingCsv.h"

#include <QFileDevice>

bool RecordingWriter::write(const Sweep& sweep)
{
    if (!m_firstMs) {
        if (!put(recording_csv::header()))
            return false;
        m_firstMs = sweep.timeMs;
    }
    return put(recording_csv::row(sweep, *m_firstMs));
}

bool RecordingWriter::put(const QByteArray& bytes)
{
    if (m_device.write(bytes) != bytes.size())
        return false;
    // A file device buffers: hand the row to the system now, where a kill cannot lose it.
    auto* file = qobject_cast<QFileDevice*>(&m_device);
    return !file || file->flush();
}

std::optional<QString> saveRecording(const QString& path, const SweepSequence& sweeps,
                                     qsizetype first, qsizetype end)
{
    QByteArray csv = recording_csv::header();
    for (qsizetype i = first; i < end; ++i)
        csv += recording_csv::row(sweeps.at(i), sweeps.at(first).timeMs);
    if (const auto reason = replaceFileContent(path, csv))
        return fileNotSavedMessage(path, *reason);
    return std::nullopt;
}
