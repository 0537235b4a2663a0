/*
 * Gives tests three things to put behind a bus address: a real dbus-daemon, a symlink that can be
 * retargeted, and a Unix socket that accepts but stays mute. Each keeps its files in its own
 * temporary folder. The daemon counts as running once it has printed its address, and the link is
 * moved by removing it and making it again.
 */
#include "PrivateBus.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

inline constexpr int kStartWaitMs = 20000;

QString configuration(const QString& socketPath, const QString& extraRules)
{
    return QStringLiteral(
               R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    %2
  </policy>
</busconfig>
)")
        .arg(socketPath, extraRules);
}

} // namespace

PrivateBus::PrivateBus(const QString& extraRules)
{
    const QString daemon = QStringLiteral(MORV_DBUS_DAEMON);
    if (daemon.isEmpty() || daemon.endsWith(QLatin1String("NOTFOUND"))) {
        m_error = QStringLiteral("dbus-daemon not found: run scripts/install-packages test");
        return;
    }
    const QString configPath = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(configuration(socketPath(), extraRules).toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write %1").arg(configPath);
        return;
    }
    // Flushes Qt's buffer, so the daemon started next finds the whole configuration.
    config.close();
    m_daemon.start(daemon,
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    // Waits for a full line rather than the first bytes; a daemon that exits makes
    // waitForReadyRead return false, which ends the loop with no address.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kStartWaitMs)) {
    }
    const QString line = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (line.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon did not start: %1")
                      .arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()));
        return;
    }
    m_address = line;
}

PrivateBus::~PrivateBus()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(kStartWaitMs))
        m_daemon.kill();
    m_daemon.waitForFinished();
}

BusSocketLink::BusSocketLink()
{
    pointAtNothing();
}

bool BusSocketLink::pointAt(const QString& socketPath)
{
    // QFile::link does not replace an existing file, so the old link has to go first.
    pointAtNothing();
    return QFile::link(socketPath, path());
}

void BusSocketLink::pointAtNothing()
{
    QFile::remove(path());
}

SilentSocket::SilentSocket()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path());
    // Leaves room for the closing NUL: with the 108 bytes of Linux, a name of 107 fits and one of
    // 108 is refused.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    m_server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_server < 0)
        return;
    if (::bind(m_server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_server, 8) != 0)
        close();
}

bool SilentSocket::hasWaitingClient()
{
    if (m_server < 0)
        return false;
    // The listening socket is non-blocking, so this takes in everyone queued and stops when
    // accept4 returns -1.
    for (int client; (client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        m_clients.push_back(client);
    for (const int client : m_clients) {
        char byte;
        // Nothing to read, or what the client sent: still there. 0: it hung up.
        if (::recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0)
            return true;
    }
    return false;
}

void SilentSocket::close()
{
    for (const int client : m_clients)
        ::close(client);
    m_clients.clear();
    if (m_server >= 0)
        ::close(m_server);
    // Marks the socket as closed, so that the destructor can call this again without closing a
    // reused descriptor.
    m_server = -1;
}
