/*
 * Creates or takes over a named pipe, listens on it through a socket notifier and turns the text
 * that arrives into signals. Bytes gather in a buffer until a line end completes a line, which the
 * parser then turns into a command or an error. The destructor undoes what open did, even when
 * open stopped halfway.
 */
#include "ControlChannel.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

ControlChannel::ControlChannel(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path))
{
}

ControlChannel::~ControlChannel()
{
    // The notifier goes first, since it must not watch a descriptor that is already closed.
    m_readable.reset();
    if (m_keepOpen >= 0)
        ::close(m_keepOpen);
    if (m_reader >= 0)
        ::close(m_reader);
    // A pipe that existed before open is left in place.
    if (m_created)
        QFile::remove(m_path);
}

QString ControlChannel::open()
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat status {};
    if (::stat(path.constData(), &status) == 0) {
        if (!S_ISFIFO(status.st_mode))
            return QStringLiteral("%1 exists and is not a named pipe").arg(m_path);
    } else if (::mkfifo(path.constData(), 0600) == 0) {
        m_created = true;
    } else {
        return QStringLiteral("cannot create the named pipe %1: %2")
            .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    m_reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // A non-blocking open for writing fails when nobody reads the pipe, so the reader has to be
    // opened first.
    m_keepOpen = m_reader < 0 ? -1 : ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_reader < 0 || m_keepOpen < 0)
        return QStringLiteral("cannot open the named pipe %1: %2")
            .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    m_readable = std::make_unique<QSocketNotifier>(m_reader, QSocketNotifier::Read);
    connect(m_readable.get(), &QSocketNotifier::activated, this, &ControlChannel::readAvailable);
    return {};
}

void ControlChannel::readAvailable()
{
    char chunk[4096];
    const ssize_t count = ::read(m_reader, chunk, sizeof chunk);
    if (count <= 0)
        return;
    m_partialLine.append(chunk, count);
    // One read can hold several lines or only part of one; what follows the last line end waits
    // for the next read.
    for (qsizetype end = m_partialLine.indexOf('\n'); end >= 0; end = m_partialLine.indexOf('\n')) {
        const QByteArray line = m_partialLine.left(end);
        m_partialLine.remove(0, end + 1);
        const ControlParse parsed = parseControlLine(line);
        if (parsed.command)
            emit command(*parsed.command);
        else if (!parsed.error.isEmpty())
            emit rejected(parsed.error);
    }
}
