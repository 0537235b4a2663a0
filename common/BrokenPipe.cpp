/*
 * Ignores SIGPIPE for the whole process, so such writes return EPIPE.
 */
#include "BrokenPipe.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <csignal>
#endif

void ignoreBrokenPipes()
{
#ifndef Q_OS_WIN
    std::signal(SIGPIPE, SIG_IGN);
#endif
}
