#include "PtyDevice.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PtyDevice::PtyDevice(QString linkPath, QObject* parent)
    : QObject(parent), m_linkPath(std::move(linkPath))
{
}

PtyDevice::~PtyDevice()
{
    unplug();
}

QString PtyDevice::plugIn()
{
    if (isPluggedIn())
        return {};
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        return QStringLiteral("cannot create a pseudo-terminal: %1").arg(systemError());
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        const QString error =
            QStringLiteral("cannot unlock the pseudo-terminal: %1").arg(systemError());
        unplug();
        return error;
    }
    m_devicePath = QString::fromLocal8Bit(ptsname(m_master));
    m_lineKeeper = ::open(m_devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios settings{};
    if (m_lineKeeper < 0 || tcgetattr(m_lineKeeper, &settings) != 0) {
        const QString error = QStringLiteral("cannot open %1: %2").arg(m_devicePath, systemError());
        unplug();
        return error;
    }
    cfmakeraw(&settings);
    cfsetspeed(&settings, B38400);
    tcsetattr(m_lineKeeper, TCSANOW, &settings);

    if (const QString error = pointLinkAtDevice(); !error.isEmpty()) {
        unplug();
        return error;
    }
    m_readable = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &PtyDevice::readAvailable);
    return {};
}

QString PtyDevice::pointLinkAtDevice()
{
    const QFileInfo existing(m_linkPath);
    if (existing.exists() && !existing.isSymLink())
        return QStringLiteral("%1 exists and is not a symlink: not replacing it").arg(m_linkPath);
    // Made aside and renamed over the old link, so the path never points nowhere.
    const QString fresh = m_linkPath + QStringLiteral(".new");
    QFile::remove(fresh);
    if (!QFile::link(m_devicePath, fresh) ||
        ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(m_linkPath).constData()) !=
            0) {
        const QString error =
            QStringLiteral("cannot create the symlink %1: %2").arg(m_linkPath, systemError());
        QFile::remove(fresh);
        return error;
    }
    return {};
}

void PtyDevice::unplug()
{
    m_readable.reset();
    // Only our own link: another board may have taken the path since.
    if (!m_devicePath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_devicePath)
        QFile::remove(m_linkPath);
    if (m_lineKeeper >= 0)
        ::close(m_lineKeeper);
    if (m_master >= 0)
        ::close(m_master);
    m_lineKeeper = -1;
    m_master = -1;
    m_devicePath.clear();
}

int PtyDevice::unreadByProgram() const
{
    int count = 0;
    if (m_lineKeeper < 0 || ::ioctl(m_lineKeeper, FIONREAD, &count) != 0)
        return 0;
    return count;
}

void PtyDevice::discardUnread()
{
    if (m_lineKeeper >= 0)
        tcflush(m_lineKeeper, TCIFLUSH);
}

void PtyDevice::readAvailable()
{
    char chunk[4096];
    const ssize_t count = ::read(m_master, chunk, sizeof chunk);
    if (count > 0)
        emit received(QByteArray(chunk, count));
}
