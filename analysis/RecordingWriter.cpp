/*
 * Puts sweeps into CSV, either row by row onto an open device or as a whole range that replaces a
 * file. The row writer updates its header flag and time origin only once a row is out, so after a
 * failed first row the next call still brings the header and sets the origin.
 */
#include "RecordingWriter.h"

#include "FileNotSaved.h"
#include "FileReplace.h"
#include "RecordingCsv.h"
#include "WholeWrite.h"

#include <QFileDevice>

namespace {

// The file behind the device, when one can be cut back; not a pipe, not a buffer.
QFileDevice* fileToCut(QIODevice& device)
{
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file && !file->isSequential() ? file : nullptr;
}

} // namespace

std::optional<QString> RecordingWriter::write(const Sweep& sweep)
{
    const qint64 firstMs = m_firstMs.value_or(sweep.timeMs);
    QByteArray bytes = recording_csv::row(sweep, firstMs);
    if (!m_headerWritten)
        bytes.prepend(recording_csv::header());
    QFileDevice* file = fileToCut(m_device);
    // Taken before the write, as it is the length to cut back to if only part of the row goes out.
    const qint64 wholeEnd = file ? file->size() : 0;
    if (auto failure = writeWhole(m_device, bytes)) {
        if (file)
            file->resize(wholeEnd);
        return failure;
    }
    m_headerWritten = true;
    m_firstMs = firstMs;
    return std::nullopt;
}

std::optional<QString> saveRecording(const QString& path, const SweepSequence& sweeps,
                                     qsizetype first, qsizetype end)
{
    QByteArray csv = recording_csv::header();
    // With first equal to end, sweeps.at(first) is never read and the file holds the header alone.
    for (qsizetype i = first; i < end; ++i)
        csv += recording_csv::row(sweeps.at(i), sweeps.at(first).timeMs);
    if (const auto reason = replaceFileContent(path, csv))
        return fileNotSavedMessage(path, *reason);
    return std::nullopt;
}
