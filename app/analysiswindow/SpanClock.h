#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Moves a live span on with the clock between sweeps, so that the waterfall shows a silence
// as it happens: a tick at the pace its rows pass while it runs. Its time goes on from the
// newest sweep's at the monotonic clock's pace, so a system clock set back or forward never
// blanks the picture, and tests that feed sweeps of any day see them stay.
class SpanClock : public QObject {
    Q_OBJECT
public:
    explicit SpanClock(QObject* parent = nullptr);

    // A sweep of this time has just come.
    void sweepCame(qint64 timeMs);
    // Ticks every intervalMs from now on; none before the first sweep.
    void start(int intervalMs);
    void stop();

    // The newest sweep's time and what has passed since it came.
    qint64 nowMs() const;

signals:
    void ticked(qint64 nowMs);

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceSweep;
    qint64 m_sweepMs = 0;
};
