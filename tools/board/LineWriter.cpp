/*
 * Queues bytes and writes them to the descriptor in small portions as the pace allows. The first
 * send() into an empty queue starts the timer, and writeDue() rearms it until the queue is empty.
 * When the descriptor is full, a write notifier takes over from the timer.
 */
#include "LineWriter.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// How often a busy writer wakes: about 15 bytes of line per wake, few wakes per second.
inline constexpr int kSliceMs = 4;
inline constexpr qint64 kNsPerMs = 1'000'000;
} // namespace

LineWriter::LineWriter(QObject* parent) : QObject(parent)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LineWriter::writeDue);
}

void LineWriter::attach(int fd)
{
    m_fd = fd;
    // The notifier watches the old descriptor, so it goes; the next full line makes one for the
    // new m_fd.
    m_writable.reset();
    m_timer.stop();
    m_queue.clear();
}

void LineWriter::send(const QByteArray& bytes)
{
    if (m_fd < 0 || bytes.isEmpty())
        return;
    const bool wasIdle = m_queue.isEmpty();
    m_queue += bytes;
    if (wasIdle) {
        m_pace.busyFrom(m_clock.nsecsElapsed());
        // From the event loop, so that drained() never fires inside the caller's send().
        m_timer.start(0);
    }
}

void LineWriter::writeDue()
{
    if (m_fd < 0 || m_queue.isEmpty())
        return;
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 count = std::min<qint64>(m_pace.allowance(now), m_queue.size());
    if (count > 0) {
        const ssize_t written = ::write(m_fd, m_queue.constData(), size_t(count));
        if (written > 0) {
            m_pace.wrote(written);
            m_queue.remove(0, written);
        } else if (written < 0 && errno == EAGAIN) {
            // The timer stays off here: the notifier calls writeDue() when there is room again.
            waitUntilWritable();
            return;
        } else if (written < 0 && errno != EINTR) {
            // Read before the calls below can change errno.
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            m_queue.clear();
            emit writeFailed(reason);
            return;
        }
    }
    if (m_queue.isEmpty()) {
        emit drained();
        return;
    }
    // Rounded up to whole milliseconds: a wait of 260417 ns becomes 1, which kSliceMs then raises
    // to 4.
    const qint64 waitMs = (m_pace.waitNs(m_clock.nsecsElapsed()) + kNsPerMs - 1) / kNsPerMs;
    m_timer.start(int(std::max<qint64>(kSliceMs, waitMs)));
}

void LineWriter::waitUntilWritable()
{
    if (!m_writable) {
        m_writable = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
        connect(m_writable.get(), &QSocketNotifier::activated, this, [this] {
            // The notifier would keep firing for as long as the descriptor is writable, so it
            // stays off until the next EAGAIN.
            m_writable->setEnabled(false);
            writeDue();
        });
    }
    m_writable->setEnabled(true);
    emit lineFull();
}
