#include "RecordingAppendPoint.h"

#include "RecordingCsv.h"
#include "RecordingFormat.h"

namespace {

enum class LineKind { Header, Row, Unreadable };

// A whole line: after a header the next row starts the count again; a row tells the moment
// its part counts from (firstMs).
LineKind readLine(QByteArrayView line, std::optional<qint64>* firstMs)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (recording_csv::isHeader(recording_csv::withoutByteOrderMark(line)))
        return LineKind::Header;
    if (const auto row = recording_csv::readRow(line)) {
        if (const auto timeMs = recording_csv::readTime(row->time)) {
            *firstMs = *timeMs - row->offsetMs;
            return LineKind::Row;
        }
    }
    return LineKind::Unreadable;
}

} // namespace

std::optional<AppendPoint> findAppendPoint(QByteArrayView head, QByteArrayView tail, qint64 size,
                                           QString* refusal)
{
    // The header line must be whole: a file cut inside it is no recording to go on with.
    if (detectRecordingFormat(head, head.size() == size) != RecordingFormat::CsvRecording ||
        !head.contains('\n')) {
        *refusal = QStringLiteral("il ne commence pas par l'en-tête d'un enregistrement "
                                  "(time;ms;2.401;...;2.480)");
        return std::nullopt;
    }
    const qsizetype lastLineFeed = tail.lastIndexOf('\n');
    AppendPoint point;
    point.keptBytes = size - (tail.size() - lastLineFeed - 1);
    point.start.headerWritten = true;
    // Whole lines from the last one back; the tail's first line may start inside a line
    // unless the tail is the whole file.
    const bool wholeFile = tail.size() == size;
    QByteArrayView lines = tail.first(std::max<qsizetype>(lastLineFeed, 0));
    while (lastLineFeed >= 0) {
        const qsizetype lineStart = lines.lastIndexOf('\n') + 1;
        if (lineStart == 0 && !wholeFile)
            break;
        switch (readLine(lines.sliced(lineStart), &point.start.firstMs)) {
        case LineKind::Header:
        case LineKind::Row:
            return point;
        case LineKind::Unreadable:
            break;
        }
        if (lineStart == 0)
            break;
        lines = lines.first(lineStart - 1);
    }
    *refusal = QStringLiteral("aucune ligne d'enregistrement lisible dans ses %1 derniers Kio")
                   .arg(kAppendTailBytes / 1024);
    return std::nullopt;
}
