#include "SweepFileReader.h"

#include "CsvRecordingDecoder.h"
#include "ErrorCause.h"
#include "FileKind.h"
#include "FileMessages.h"
#include "RawLogDecoder.h"

#include <QFileInfo>

SweepFileReader::SweepFileReader() = default;
SweepFileReader::~SweepFileReader() = default;

bool SweepFileReader::open(const QString& path)
{
    m_file.setFileName(path);
    // A named pipe or a device would block the reading or never end.
    if (const FileKind kind = fileKind(path);
        kind != FileKind::Missing && kind != FileKind::Regular) {
        fail(notReadMessage(path, notARegularFileReason(kind)));
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(notReadMessage(path, errorCauseOf(m_file.errorString())));
        return false;
    }
    const QFileInfo opened(path);
    m_sizeAtOpen = opened.size();
    m_modifiedAtOpen = opened.lastModified();
    const QByteArray head = m_file.read(kFormatProbeBytes);
    m_bytesRead = head.size();
    if (m_file.error() != QFileDevice::NoError) {
        fail(notReadMessage(path, errorCauseOf(m_file.errorString())));
        return false;
    }
    if (head.isEmpty()) {
        fail(emptyFileMessage(path));
        return false;
    }
    m_format = detectRecordingFormat(head, m_file.atEnd());
    switch (m_format) {
    case RecordingFormat::Unknown:
        fail(unknownFormatMessage(path));
        return false;
    case RecordingFormat::RawLog:
        // Stamps without a date are taken on the day the log was last written to.
        m_decoder = std::make_unique<RawLogDecoder>(QFileInfo(path).lastModified().date());
        break;
    case RecordingFormat::CsvRecording:
        m_decoder = std::make_unique<CsvRecordingDecoder>();
        break;
    }
    m_sweeps = m_decoder->feed(head);
    return true;
}

bool SweepFileReader::next(Sweep& sweep)
{
    while (m_nextSweep == m_sweeps.size()) {
        if (!refill())
            return false;
    }
    sweep = m_sweeps[m_nextSweep++];
    return true;
}

bool SweepFileReader::refill()
{
    if (!m_decoder || m_ended)
        return false;
    m_sweeps.clear();
    m_nextSweep = 0;
    const QByteArray chunk = m_file.read(kChunkBytes);
    if (m_file.error() != QFileDevice::NoError) {
        fail(notReadMessage(m_file.fileName(), errorCauseOf(m_file.errorString())));
        return false;
    }
    if (chunk.isEmpty()) {
        m_ended = true;
        m_changed = changedSinceOpened();
        m_sweeps = m_decoder->finish();
        return !m_sweeps.isEmpty();
    }
    m_bytesRead += chunk.size();
    m_sweeps = m_decoder->feed(chunk);
    return true;
}

bool SweepFileReader::changedSinceOpened() const
{
    // Cut shorter, the file ends before its size at the opening; grown, after it; written
    // over in place, its time moves.
    const QFileInfo now(m_file.fileName());
    return m_bytesRead != m_sizeAtOpen || now.size() != m_sizeAtOpen ||
           now.lastModified() != m_modifiedAtOpen;
}

QStringList SweepFileReader::damage() const
{
    QStringList parts = m_decoder ? m_decoder->damage() : QStringList();
    if (m_changed)
        parts.append(changedWhileReadText());
    return parts;
}

void SweepFileReader::fail(const QString& message)
{
    m_error = message;
    m_ended = true;
    m_file.close();
}
