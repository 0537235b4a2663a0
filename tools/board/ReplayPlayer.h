#pragma once

#include "LogRecords.h"
#include "ReplaySchedule.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

// Plays a recorded log back record by record: each record's text goes out as one burst, at
// the pace of the time stamps or each time the line has gone idle.
class ReplayPlayer : public QObject {
    Q_OBJECT
public:
    ReplayPlayer(QList<LogRecord> records, ReplayPace pace, QObject* parent = nullptr);

    void start();
    // The line has nothing more to send.
    void lineIdle();

signals:
    void record(const QByteArray& text);
    void finished();

private:
    void playDue();
    void playNext();

    QList<LogRecord> m_records;
    QList<qint64> m_timesMs;
    ReplayPace m_pace;
    qsizetype m_next = 0;
    bool m_running = false;
    QElapsedTimer m_clock;
    QTimer m_timer;
};
