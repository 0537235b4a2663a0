#include "PseudoTerminal.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PseudoTerminal::PseudoTerminal(QString linkPath) : m_linkPath(std::move(linkPath)) {}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

QString PseudoTerminal::open()
{
    if (isOpen())
        return {};
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        return QStringLiteral("cannot create a pseudo-terminal: %1").arg(systemError());
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        const QString error =
            QStringLiteral("cannot unlock the pseudo-terminal: %1").arg(systemError());
        close();
        return error;
    }
    m_devicePath = QString::fromLocal8Bit(ptsname(m_master));
    m_line = ::open(m_devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios settings{};
    if (m_line < 0 || tcgetattr(m_line, &settings) != 0) {
        const QString error = QStringLiteral("cannot open %1: %2").arg(m_devicePath, systemError());
        close();
        return error;
    }
    cfmakeraw(&settings);
    cfsetspeed(&settings, B38400);
    tcsetattr(m_line, TCSANOW, &settings);

    if (const QString error = pointLinkAtDevice(); !error.isEmpty()) {
        close();
        return error;
    }
    return {};
}

QString PseudoTerminal::pointLinkAtDevice()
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

void PseudoTerminal::close()
{
    // Only our own link: another board may have taken the path since.
    if (!m_devicePath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_devicePath)
        QFile::remove(m_linkPath);
    if (m_line >= 0)
        ::close(m_line);
    if (m_master >= 0)
        ::close(m_master);
    m_line = -1;
    m_master = -1;
    m_devicePath.clear();
}
