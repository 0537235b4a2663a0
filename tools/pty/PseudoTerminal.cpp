#include "PseudoTerminal.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Lines passed over before giving up: more stale locks than that is a system to clean.
inline constexpr int kMostClaimedLines = 32;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// "LCK..pts_5" for /dev/pts/5: the name a Qt program locks the device under.
QString lockFileName(QString device)
{
    const QString devices = QStringLiteral("/dev/");
    if (device.startsWith(devices))
        device.remove(0, devices.size());
    return QStringLiteral("LCK..") + device.replace(QLatin1Char('/'), QLatin1Char('_'));
}

// A lock left on this machine by a program that is gone, and that we may remove, claims
// nothing: a Qt program opening the line removes it as well, so it goes now. Its age alone
// does not make it stale, since a program may hold a line for days.
bool removedAsStale(const QString& path)
{
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

} // namespace

const QStringList PseudoTerminal::kSystemLockFolders = {QStringLiteral("/var/lock"),
                                                        QStringLiteral("/etc/locks"),
                                                        QStringLiteral("/var/spool/locks"),
                                                        QStringLiteral("/var/spool/uucp"),
                                                        QStringLiteral("/tmp"),
                                                        QStringLiteral("/var/tmp"),
                                                        QStringLiteral("/var/lock/lockdev"),
                                                        QStringLiteral("/run/lock")};

PseudoTerminal::PseudoTerminal(QString linkPath, QStringList lockFolders)
    : m_linkPath(std::move(linkPath)), m_lockFolders(std::move(lockFolders))
{
}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

// A lock file left by a program that ended while it held a line outlives the line, and a
// later line of the same name cannot be opened by a program that honours serial locks, as
// ours does, unless the lock is its own to remove (one left by root is not the user's). Such
// lines are kept open aside while looking, so that the next one is another, then let go.
QString PseudoTerminal::open()
{
    if (isOpen())
        return {};
    std::vector<int> passedOver;
    QString error;
    while ((error = createMaster()).isEmpty()) {
        const QString lock = claimingLock();
        if (lock.isEmpty()) {
            error = openLine();
            break;
        }
        if (int(passedOver.size()) == kMostClaimedLines) {
            error = QStringLiteral("every pseudo-terminal tried is claimed by a lock file, "
                                   "such as %1: remove the stale ones")
                        .arg(lock);
            close();
            break;
        }
        passedOver.push_back(std::exchange(m_master, -1));
        m_devicePath.clear();
    }
    for (int master : passedOver)
        ::close(master);
    return error;
}

QString PseudoTerminal::createMaster()
{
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
    return {};
}

QString PseudoTerminal::claimingLock() const
{
    const QString name = lockFileName(m_devicePath);
    for (const QString& folder : m_lockFolders) {
        const QString lock = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(lock) && !removedAsStale(lock))
            return lock;
    }
    return {};
}

QString PseudoTerminal::openLine()
{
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
