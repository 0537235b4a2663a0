/*
 * Sends out recorded texts in order, driven by a timer in Stamps pace and by lineIdle() in Line
 * pace. Both share m_next as the position, and start() goes through the event loop, so no signal
 * fires inside it.
 */
#include "ReplayPlayer.h"

#include <utility>

ReplayPlayer::ReplayPlayer(QList<LogRecord> records, ReplayPace pace, QObject* parent)
    : QObject(parent), m_records(std::move(records)), m_timesMs(replayTimesMs(m_records)),
      m_pace(pace)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplayPlayer::playDue);
}

void ReplayPlayer::start()
{
    m_running = true;
    m_clock.start();
    if (m_pace == ReplayPace::Stamps)
        m_timer.start(0);
    else
        QTimer::singleShot(0, this, &ReplayPlayer::playNext);
}

void ReplayPlayer::lineIdle()
{
    if (m_running && m_pace == ReplayPace::Line)
        playNext();
}

void ReplayPlayer::playDue()
{
    // Catches up after a late wake: each record whose time has passed goes out now.
    while (m_next < m_records.size() && m_timesMs[m_next] <= m_clock.elapsed()) {
        const QByteArray text = m_records[m_next++].text;
        if (!text.isEmpty())
            emit record(text);
    }
    if (m_next < m_records.size()) {
        m_timer.start(int(m_timesMs[m_next] - m_clock.elapsed()));
        return;
    }
    m_running = false;
    emit finished();
}

void ReplayPlayer::playNext()
{
    // A tick that read nothing left an empty record: nothing goes on the line for it.
    while (m_next < m_records.size() && m_records[m_next].text.isEmpty())
        ++m_next;
    if (m_next < m_records.size()) {
        // m_next moves on before the slots run, so a lineIdle() call from inside one plays the
        // following record instead of repeating this one.
        emit record(m_records[m_next++].text);
        return;
    }
    if (m_running) {
        m_running = false;
        emit finished();
    }
}
