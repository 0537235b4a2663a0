#include "QuietAnswers.h"

QuietAnswers::QuietAnswers(LineWriter& writer, QObject* parent) : QObject(parent), m_writer(writer)
{
    m_quiet.setSingleShot(true);
    m_quiet.setTimerType(Qt::PreciseTimer); // a coarse timer may fire early and cut the gap
    m_quiet.setInterval(kQuietGapMs);
    connect(&m_quiet, &QTimer::timeout, this, &QuietAnswers::quietOver);
    connect(&m_writer, &LineWriter::drained, this, &QuietAnswers::lineDrained);
}

void QuietAnswers::post(const QByteArray& answer)
{
    m_pending.append(answer);
    if (m_phase != Phase::Idle)
        return;
    emit streamHeld(true);
    if (m_writer.isIdle()) {
        m_phase = Phase::QuietBefore;
        m_quiet.start();
    } else {
        m_phase = Phase::WaitingForLine;
    }
}

void QuietAnswers::reset()
{
    m_quiet.stop();
    m_pending.clear();
    if (m_phase == Phase::Idle)
        return;
    m_phase = Phase::Idle;
    emit streamHeld(false);
}

void QuietAnswers::lineDrained()
{
    if (m_phase == Phase::WaitingForLine) {
        m_phase = Phase::QuietBefore;
        m_quiet.start();
    } else if (m_phase == Phase::Sending) {
        m_phase = Phase::QuietAfter;
        m_quiet.start();
    }
}

void QuietAnswers::quietOver()
{
    if (!m_pending.isEmpty()) {
        // After an answer the line has been quiet long enough for the next one too.
        sendNext();
        return;
    }
    m_phase = Phase::Idle;
    emit streamHeld(false);
}

void QuietAnswers::sendNext()
{
    m_phase = Phase::Sending;
    m_writer.send(m_pending.takeFirst());
    if (m_writer.isIdle()) // the line is gone and took nothing
        lineDrained();
}
