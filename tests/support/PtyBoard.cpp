#include "PtyBoard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyBoard::PtyBoard(const QString& linkPath) : m_linkPath(linkPath)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return;
    m_devicePath = QString::fromLocal8Bit(ptsname(m_master));
    m_slaveKeeper = ::open(m_devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios raw{};
    if (m_slaveKeeper >= 0 && tcgetattr(m_slaveKeeper, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(m_slaveKeeper, TCSANOW, &raw);
    }
    QFile::remove(m_linkPath);
    QFile::link(m_devicePath, m_linkPath);
}

PtyBoard::~PtyBoard()
{
    QFile::remove(m_linkPath);
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    if (m_master >= 0)
        ::close(m_master);
}

bool PtyBoard::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd pfd{m_master, POLLOUT, 0};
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
        pollfd pfd{m_master, POLLIN, 0};
        if (::poll(&pfd, 1, 5) > 0) {
            char chunk[4096];
            const ssize_t n = ::read(m_master, chunk, sizeof chunk);
            if (n > 0)
                got.append(chunk, n);
        }
    }
    return got;
}
