#pragma once

#include "LineWriter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

// The program sees a board answer only when it is the first thing read in one of its receive
// ticks, and a tick reads what arrived in the 150 ms after the first byte of a burst.
inline constexpr int kQuietGapMs = 400;

// Puts the board's answers on the line so that the program sees each one: the stream of
// frames is held, the line stays quiet for kQuietGapMs, the answer goes alone, the line stays
// quiet again, and only then is the stream let go.
class QuietAnswers : public QObject {
    Q_OBJECT
public:
    explicit QuietAnswers(LineWriter& writer, QObject* parent = nullptr);

    void post(const QByteArray& answer);
    bool isBusy() const { return m_phase != Phase::Idle; }
    // The line went away: forget what was pending.
    void reset();

signals:
    void streamHeld(bool held);

private:
    enum class Phase { Idle, WaitingForLine, QuietBefore, Sending, QuietAfter };

    void lineDrained();
    void quietOver();
    void sendNext();

    LineWriter& m_writer;
    QList<QByteArray> m_pending;
    Phase m_phase = Phase::Idle;
    QTimer m_quiet;
};
