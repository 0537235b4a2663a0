/*
 * Keeps the waiting bytes in one array, with a list of piece ends beside it that tells when each
 * part arrived.
 */
#include "ReceiveQueue.h"

void ReceiveQueue::append(const QByteArray& bytes, qint64 arrivedAt)
{
    if (bytes.isEmpty())
        return;
    m_bytes += bytes;
    m_pieces.append({m_bytes.size(), arrivedAt});
}

QByteArray ReceiveQueue::take(qsizetype count)
{
    const QByteArray taken = m_bytes.left(count);
    m_bytes.remove(0, taken.size());
    // With pieces ending at 5 and 8, taking 6 bytes drops the first; the second now ends at 2 and
    // keeps its arrival time.
    qsizetype gone = 0;
    while (gone < m_pieces.size() && m_pieces[gone].end <= taken.size())
        ++gone;
    m_pieces.remove(0, gone);
    for (Piece& piece : m_pieces)
        piece.end -= taken.size();
    return taken;
}

void ReceiveQueue::clear()
{
    m_bytes.clear();
    m_pieces.clear();
}
