#pragma once

#include "LinePace.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

// Writes to the board's end of the line at the line's pace, never blocking: the event loop
// stays free for the control channel and the program's messages.
class LineWriter : public QObject {
    Q_OBJECT
public:
    explicit LineWriter(QObject* parent = nullptr);

    // The descriptor to write to (non-blocking); -1 when the line is gone, which drops what
    // was queued, as a cable pulled out would.
    void attach(int fd);
    void send(const QByteArray& bytes);
    bool isIdle() const { return m_queue.isEmpty(); }

signals:
    void drained();  // everything queued has been written
    void lineFull(); // the line takes no more bytes: nobody has read it for a long time
    void writeFailed(const QString& reason);

private:
    void writeDue();
    void waitUntilWritable();

    int m_fd = -1;
    QByteArray m_queue;
    LinePace m_pace;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::unique_ptr<QSocketNotifier> m_writable;
};
