#pragma once

#include <QDeadlineTimer>

#include <functional>

// Milliseconds on the system's steady clock: for the receive timing, which the time of day
// must not move.
inline qint64 steadyMilliseconds()
{
    return QDeadlineTimer::current().deadline();
}

// A steady clock in milliseconds, for tests that set the time themselves.
using SteadyClock = std::function<qint64()>;
