#include "CsvRecordingDecoder.h"

#include "FileMessages.h"
#include "RecordingCsv.h"

QList<Sweep> CsvRecordingDecoder::feed(QByteArrayView bytes)
{
    QList<Sweep> sweeps;
    while (!bytes.isEmpty()) {
        const qsizetype lineFeed = bytes.indexOf('\n');
        const QByteArrayView part = lineFeed < 0 ? bytes : bytes.first(lineFeed);
        if (!m_skipping) {
            m_line.append(part.data(), part.size());
            if (m_line.size() > kLongestLine) {
                m_line.clear();
                m_skipping = true;
                ++m_damagedRows;
            }
        }
        if (lineFeed < 0)
            break;
        if (!m_skipping)
            line(m_line, sweeps);
        m_line.clear();
        m_skipping = false;
        bytes = bytes.sliced(lineFeed + 1);
    }
    return sweeps;
}

QList<Sweep> CsvRecordingDecoder::finish()
{
    QList<Sweep> sweeps;
    if (!m_skipping && !m_line.isEmpty())
        line(m_line, sweeps);
    m_line.clear();
    m_skipping = false;
    return sweeps;
}

void CsvRecordingDecoder::line(QByteArrayView text, QList<Sweep>& sweeps)
{
    if (text.endsWith('\r'))
        text.chop(1);
    // Each recording of several put end to end may have been saved by a spreadsheet.
    text = recording_csv::withoutByteOrderMark(text);
    if (text.isEmpty())
        return;
    if (recording_csv::isHeader(text)) {
        // Recordings put end to end: each counts its milliseconds from its own first row.
        m_headerRead = true;
        m_baseMs.reset();
        return;
    }
    std::optional<recording_csv::Row> row;
    if (m_headerRead)
        row = recording_csv::readRow(text);
    // Within a recording the milliseconds only grow: going back, they start another one
    // whose header was lost (cut off, or joined to a torn last row).
    if (row && row->offsetMs < m_lastOffsetMs)
        m_baseMs.reset();
    if (row)
        m_lastOffsetMs = row->offsetMs;
    if (row && !m_baseMs) {
        if (const auto timeMs = recording_csv::readTime(row->time))
            m_baseMs = *timeMs - row->offsetMs;
    }
    if (!row || !m_baseMs) {
        ++m_damagedRows;
        return;
    }
    row->sweep.timeMs = *m_baseMs + row->offsetMs;
    sweeps.append(row->sweep);
}

QStringList CsvRecordingDecoder::damage() const
{
    if (m_damagedRows == 0)
        return {};
    return {unreadableLinesText(m_damagedRows)};
}
