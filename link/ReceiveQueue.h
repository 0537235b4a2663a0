#pragma once

#include <QByteArray>
#include <QList>

// What the board sent and no receive tick has read yet, with the moment each piece arrived
// (on a steady clock, in milliseconds), so that a tick that leaves some of it behind knows
// when its first byte came.
class ReceiveQueue {
public:
    void append(const QByteArray& bytes, qint64 arrivedAt);
    // Takes the first `count` bytes.
    QByteArray take(qsizetype count);
    void clear();

    const QByteArray& bytes() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    // When the first byte still waiting arrived; only meaningful when not empty.
    qint64 firstArrival() const { return m_pieces.isEmpty() ? 0 : m_pieces.first().arrivedAt; }

private:
    struct Piece {
        qsizetype end; // offset in m_bytes just past the piece
        qint64 arrivedAt;
    };
    QByteArray m_bytes;
    QList<Piece> m_pieces;
};
