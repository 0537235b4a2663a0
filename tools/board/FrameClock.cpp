#include "FrameClock.h"

#include <algorithm>
#include <cmath>

FrameClock::FrameClock(double framesPerSecond, QObject* parent)
    : QObject(parent),
      m_intervalMs(framesPerSecond > 0 ? std::max(1, int(std::lround(1000.0 / framesPerSecond)))
                                       : 0)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::due);
}

void FrameClock::start()
{
    m_running = true;
    // The first frame leaves at once; then at the chosen rate, or whenever the line is free.
    m_timer.setSingleShot(followsLine());
    m_timer.start(followsLine() ? 0 : m_intervalMs);
    if (!followsLine())
        QTimer::singleShot(0, this, [this] {
            if (m_running)
                emit due();
        });
}

void FrameClock::stop()
{
    m_running = false;
    m_timer.stop();
}

void FrameClock::lineIdle()
{
    if (m_running && followsLine())
        emit due();
}
