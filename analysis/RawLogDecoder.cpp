#include "RawLogDecoder.h"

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
    return take(m_records.finish());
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
            sweeps.append(sweepFromFrameLine(line, m_timeMs));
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
    const LogDamage& damage = m_records.damage();
    QStringList parts;
    if (damage.bytesBeforeFirstRecord > 0)
        parts.append(QStringLiteral("%1 octets ignorés avant le premier enregistrement")
                         .arg(damage.bytesBeforeFirstRecord));
    if (damage.bytesAfterLastRecord > 0)
        parts.append(QStringLiteral("%1 octets d'un enregistrement tronqué ignorés à la fin")
                         .arg(damage.bytesAfterLastRecord));
    if (damage.lastRecordCutShort)
        parts.append(QStringLiteral("le dernier enregistrement est incomplet"));
    return parts;
}
