#include "RawLogDecoder.h"

#include "FileMessages.h"
#include "LogDamageText.h"

RawLogDecoder::RawLogDecoder(QDate firstDay)
    : m_clock(firstDay), m_timeMs(QDateTime(firstDay, QTime(0, 0)).toMSecsSinceEpoch())
{
}

QList<Sweep> RawLogDecoder::feed(QByteArrayView bytes)
{
    return take(m_records.feed(bytes));
}

QList<Sweep> RawLogDecoder::finish()
{
    // A frame line still open at the end has no LF: it never ended, like on the live link.
    QList<Sweep> sweeps = take(m_records.finish());
    return sweeps + m_seconds.finish();
}

QList<Sweep> RawLogDecoder::take(const QList<LogPiece>& pieces)
{
    QList<Sweep> sweeps;
    for (const LogPiece& piece : pieces) {
        if (piece.kind == LogPiece::Kind::Stamp) {
            stamp(piece.bytes);
            continue;
        }
        for (const QByteArray& line : m_lines.feed(piece.bytes))
            sweeps += m_seconds.add(sweepFromFrameLine(line, m_timeMs));
    }
    return sweeps;
}

void RawLogDecoder::stamp(const QByteArray& bytes)
{
    // Stamps hold whole seconds and several records share each: read each one once.
    if (bytes == m_stamp)
        return;
    m_stamp = bytes;
    if (const auto placed = m_clock.place(bytes))
        m_timeMs = placed->toMSecsSinceEpoch();
}

QStringList RawLogDecoder::damage() const
{
    QStringList parts = logDamageText(m_records.damage());
    // Frame lines longer than any frame, dropped by the splitter.
    if (const qint64 unreadable = m_lines.overlongLines(); unreadable > 0)
        parts.append(unreadableLinesText(unreadable));
    return parts;
}
