/*
 * Carries SIGINT and SIGTERM from a signal handler to Qt's event loop through a pipe. The
 * constructor installs the handler and watches the read end; a signal writes one byte, the
 * notifier calls drain(), and drain() emits interrupted(), so nothing is heard until the event
 * loop runs. The pipe and the saved handlers are global, so watchers must follow one another, not
 * overlap.
 */
#include "InterruptWatcher.h"

#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN
namespace {

// A signal handler may only write to a pipe; the event loop reads the other end.
int gWakePipe[2] = {-1, -1};
struct sigaction gFormerInterrupt {};
struct sigaction gFormerTerminate {};

extern "C" void wakeEventLoop(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gWakePipe[1], &byte, 1);
}

bool openWakePipe()
{
    // The pipe stays open for the life of the process; a later watcher reuses it.
    if (gWakePipe[0] >= 0)
        return true;
    if (::pipe(gWakePipe) != 0)
        return false;
    // Non-blocking at both ends: a full pipe must not hold the handler, and drain() must stop once
    // the pipe is empty.
    for (const int end : gWakePipe) {
        ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    return true;
}

} // namespace
#endif

InterruptWatcher::InterruptWatcher(QObject* parent) : QObject(parent)
{
#ifndef Q_OS_WIN
    if (!openWakePipe())
        return;
    struct sigaction action {};
    action.sa_handler = wakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &gFormerInterrupt);
    sigaction(SIGTERM, &action, &gFormerTerminate);
    m_notifier = std::make_unique<QSocketNotifier>(gWakePipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InterruptWatcher::drain);
#endif
}

InterruptWatcher::~InterruptWatcher()
{
#ifndef Q_OS_WIN
    // No notifier means the constructor left before installing its handlers, so there is nothing
    // to restore.
    if (m_notifier) {
        // A second Ctrl-C after the recording ends acts as it always does.
        sigaction(SIGINT, &gFormerInterrupt, nullptr);
        sigaction(SIGTERM, &gFormerTerminate, nullptr);
    }
#endif
}

void InterruptWatcher::drain()
{
#ifndef Q_OS_WIN
    char bytes[16];
    // Signals that pile up before the loop runs are emptied together and give one interrupted().
    while (::read(gWakePipe[0], bytes, sizeof bytes) > 0) {
    }
#endif
    emit interrupted();
}
