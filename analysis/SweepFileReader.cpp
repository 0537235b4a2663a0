#include "SweepFileReader.h"

#include "CsvRecordingDecoder.h"
#include "ErrorCause.h"
#include "FileKind.h"
#include "FileMessages.h"
#include "RawLogDecoder.h"

#include <QFileInfo>

namespace {

// Up to `size` bytes; less only where the input ends. A pipe gives at each read what has come.
QByteArray readUpTo(QIODevice& input, qint64 size)
{
    QByteArray bytes;
    while (bytes.size() < size) {
        const QByteArray piece = input.read(size - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes;
}

} // namespace

SweepFileReader::SweepFileReader() = default;
SweepFileReader::~SweepFileReader() = default;

bool SweepFileReader::open(const QString& path)
{
    m_file.setFileName(path);
    // A named pipe or a device would block the reading or never end.
    if (const FileKind kind = fileKind(path);
        kind != FileKind::Missing && kind != FileKind::Regular) {
        fail(::notReadMessage(path, notARegularFileReason(kind)));
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(notReadMessage());
        return false;
    }
    const QFileInfo opened(path);
    m_sizeAtOpen = opened.size();
    m_modifiedAtOpen = opened.lastModified();
    // Stamps without a date are taken on the day the log was last written to.
    return start(QFileInfo(path).lastModified().date());
}

bool SweepFileReader::openStandardInput(QFileDevice& input)
{
    m_input = &input;
    return start(QDate::currentDate());
}

bool SweepFileReader::start(const QDate& logDay)
{
    const QByteArray head = readUpTo(*m_input, kFormatProbeBytes);
    m_bytesRead = head.size();
    if (m_input->error() != QFileDevice::NoError) {
        fail(notReadMessage());
        return false;
    }
    const bool fromFile = m_input == &m_file;
    if (head.isEmpty()) {
        fail(fromFile ? emptyFileMessage(m_file.fileName()) : standardInputEmptyMessage());
        return false;
    }
    // A pipe cannot tell its end before it comes: a shorter head than asked is all there is.
    const bool atEnd = head.size() < kFormatProbeBytes || (fromFile && m_file.atEnd());
    m_format = detectRecordingFormat(head, atEnd);
    switch (m_format) {
    case RecordingFormat::Unknown:
        fail(fromFile ? unknownFormatMessage(m_file.fileName())
                      : standardInputUnknownFormatMessage());
        return false;
    case RecordingFormat::RawLog:
        m_decoder = std::make_unique<RawLogDecoder>(logDay);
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
    const QByteArray chunk = m_input->read(kChunkBytes);
    if (m_input->error() != QFileDevice::NoError) {
        fail(notReadMessage());
        return false;
    }
    if (chunk.isEmpty()) {
        m_ended = true;
        m_changed = m_input == &m_file && changedSinceOpened();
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

QString SweepFileReader::notReadMessage() const
{
    const QString reason = errorCauseOf(m_input->errorString());
    return m_input == &m_file ? ::notReadMessage(m_file.fileName(), reason)
                              : standardInputNotReadMessage(reason);
}

void SweepFileReader::fail(const QString& message)
{
    m_error = message;
    m_ended = true;
    m_file.close();
}
