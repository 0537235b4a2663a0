/*
 * Writes each frame line as one row and stops for good at a failed write or at the limit.
 */
#include "FrameRecorder.h"

#include "RecordingOutput.h"
#include "Sweep.h"

FrameRecorder::FrameRecorder(RecordingOutput& output, QObject* parent)
    : QObject(parent), m_output(output)
{
}

void FrameRecorder::record(const QByteArray& line, qint64 timeMs)
{
    if (m_stopped)
        return;
    if (const auto failure = m_output.write(sweepFromFrameLine(line, timeMs))) {
        m_stopped = true;
        emit writeFailed(*failure);
        return;
    }
    emit framesWritten(++m_frameCount);
    // The count is at least 1 here, so a limit of 0 never matches.
    if (m_frameCount == m_frameLimit) {
        m_stopped = true;
        emit limitReached();
    }
}
