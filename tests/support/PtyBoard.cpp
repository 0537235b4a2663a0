/*
 * Plays the device side of a serial line through the master end of a pseudo-terminal, writing
 * until all bytes are taken and reading until enough have come or time runs out.
 */
#include "PtyBoard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

PtyBoard::PtyBoard(const QString& linkPath) : m_terminal(linkPath)
{
    if (const QString error = m_terminal.open(); !error.isEmpty())
        qWarning("PtyBoard: %s", qPrintable(error));
}

bool PtyBoard::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(m_terminal.masterFd(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            // The terminal's buffer is full: waits up to 100 ms for room, then tries again from
            // the first unsent byte.
            pollfd pfd{m_terminal.masterFd(), POLLOUT, 0};
            ::poll(&pfd, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

QByteArray PtyBoard::receive(int minBytes, int timeoutMs)
{
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < minBytes && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(); // the program under test may run in this process
        // The short wait of 5 ms lets the loop get back to processEvents often.
        pollfd pfd{m_terminal.masterFd(), POLLIN, 0};
        if (::poll(&pfd, 1, 5) > 0) {
            char chunk[4096];
            const ssize_t n = ::read(m_terminal.masterFd(), chunk, sizeof chunk);
            if (n > 0)
                got.append(chunk, n);
        }
    }
    return got;
}
