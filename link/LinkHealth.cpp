/*
 * Keeps running totals; a damaged line counts in both m_frameLines and m_damagedFrames, and still
 * updates the arrival time.
 */
#include "LinkHealth.h"

#include "FrameDamage.h"

void LinkHealth::countBytes(qsizetype count)
{
    m_bytesReceived += count;
}

void LinkHealth::countFrameLine(const QByteArray& line, qint64 arrivedAt)
{
    ++m_frameLines;
    if (isDamagedFrame(line))
        ++m_damagedFrames;
    m_lastFrameAt = arrivedAt;
}

void LinkHealth::countFrameShown()
{
    ++m_framesShown;
}
