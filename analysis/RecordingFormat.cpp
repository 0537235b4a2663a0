/*
 * Tells a file's format from its first bytes. The CSV header is tried first, being an exact match
 * on one line; failing that, the head is split as a raw log until a stamp with a readable time
 * turns up.
 */
#include "RecordingFormat.h"

#include "LogRecordSplitter.h"
#include "LogStamp.h"
#include "RecordingCsv.h"

#include <algorithm>

namespace {

bool startsWithRecordingHeader(QByteArrayView head)
{
    head = recording_csv::withoutByteOrderMark(head);
    const qsizetype lineFeed = head.indexOf('\n');
    QByteArrayView line = lineFeed < 0 ? head : head.first(lineFeed);
    if (line.endsWith('\r'))
        line.chop(1);
    return recording_csv::isHeader(line);
}

// A stamp line that also holds a readable time: binary data rarely spells one.
bool holdsLogRecord(QByteArrayView head, bool atEnd)
{
    LogRecordSplitter splitter;
    QList<LogPiece> pieces = splitter.feed(head);
    if (atEnd)
        pieces += splitter.finish();
    return std::any_of(pieces.begin(), pieces.end(), [](const LogPiece& piece) {
        return piece.kind == LogPiece::Kind::Stamp && parseLogStamp(piece.bytes).has_value();
    });
}

} // namespace

RecordingFormat detectRecordingFormat(QByteArrayView head, bool atEnd)
{
    if (startsWithRecordingHeader(head))
        return RecordingFormat::CsvRecording;
    const QByteArrayView probed = head.first(std::min(head.size(), kFormatProbeBytes));
    // When the head is longer than the probe, its cut is not the file's end, so the splitter must
    // not be told to finish a record there.
    if (holdsLogRecord(probed, atEnd && probed.size() == head.size()))
        return RecordingFormat::RawLog;
    return RecordingFormat::Unknown;
}
