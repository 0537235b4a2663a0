#pragma once

#include <QDeadlineTimer>

// Milliseconds on the system's steady clock: for the receive timing, which the time of day
// must not move.
inline qint64 steadyMilliseconds()
{
    return QDeadlineTimer::current().deadline();
}
