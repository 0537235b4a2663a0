/*
 * Joins a pseudo-terminal to the event loop: a notifier on the master side turns what the program
 * writes into received(), while the unread count and the flush work on the line side, where the
 * program's input waits.
 */
#include "PtyDevice.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

PtyDevice::PtyDevice(QString linkPath, QObject* parent)
    : QObject(parent), m_terminal(std::move(linkPath))
{
}

QString PtyDevice::plugIn()
{
    if (isPluggedIn())
        return {};
    if (const QString error = m_terminal.open(); !error.isEmpty())
        return error;
    m_readable = std::make_unique<QSocketNotifier>(m_terminal.masterFd(), QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &PtyDevice::readAvailable);
    return {};
}

void PtyDevice::unplug()
{
    // Removed before the close, so that the notifier never watches a closed descriptor.
    m_readable.reset();
    m_terminal.close();
}

int PtyDevice::unreadByProgram() const
{
    int count = 0;
    if (!isPluggedIn() || ::ioctl(m_terminal.lineFd(), FIONREAD, &count) != 0)
        return 0;
    return count;
}

void PtyDevice::discardUnread()
{
    if (isPluggedIn())
        tcflush(m_terminal.lineFd(), TCIFLUSH);
}

void PtyDevice::readAvailable()
{
    // Anything beyond 4096 bytes stays readable, and the notifier fires again for it.
    char chunk[4096];
    const ssize_t count = ::read(m_terminal.masterFd(), chunk, sizeof chunk);
    if (count > 0)
        emit received(QByteArray(chunk, count));
}
