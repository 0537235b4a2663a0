#pragma once

#include <QObject>
#include <QTimer>

// When the board ends a sweep and has a frame to send: a number of times per second, or,
// as fast as the line allows, each time the line has gone idle.
class FrameClock : public QObject {
    Q_OBJECT
public:
    // framesPerSecond 0 or less: as fast as the line allows.
    explicit FrameClock(double framesPerSecond, QObject* parent = nullptr);

    void start();
    void stop();
    // The line has nothing more to send.
    void lineIdle();

signals:
    void due();

private:
    bool followsLine() const { return m_intervalMs <= 0; }

    int m_intervalMs;
    bool m_running = false;
    QTimer m_timer;
};
