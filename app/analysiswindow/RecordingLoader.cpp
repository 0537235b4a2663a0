/*
 * Reads a file in short slices driven by a timer, filling a model and a list of sweeps side by
 * side. start() drops the former reading, opens the file and starts the timer; readSlice() then
 * runs until the reader has no more, and finished() comes once, with error() telling success from
 * failure.
 */
#include "RecordingLoader.h"

#include <QElapsedTimer>

namespace {

// Sweeps read between two looks at the clock: a look costs more than a sweep.
inline constexpr int kSweepsBetweenClockReads = 256;

} // namespace

RecordingLoader::RecordingLoader(QObject* parent) : QObject(parent)
{
    // An interval of 0 fires once per turn of the event loop, after the events already waiting.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &RecordingLoader::readSlice);
}

bool RecordingLoader::start(const QString& path, int threshold, SpanChoice span)
{
    cancel();
    m_path = path;
    m_sweepsRead = 0;
    m_error.clear();
    m_reader = std::make_unique<SweepFileReader>();
    if (!m_reader->open(path)) {
        m_error = m_reader->error();
        return false;
    }
    m_model = std::make_unique<AnalysisModel>();
    m_sweeps.clear();
    m_model->setThreshold(threshold);
    m_model->setSpan(span);
    m_slices.start();
    return true;
}

// The reader stays, so damage() still answers. No finished() is emitted.
void RecordingLoader::cancel()
{
    m_slices.stop();
    m_model.reset();
    m_sweeps = {};
}

QStringList RecordingLoader::damage() const
{
    return m_reader ? m_reader->damage() : QStringList();
}

void RecordingLoader::readSlice()
{
    QElapsedTimer slice;
    slice.start();
    Sweep sweep;
    for (;;) {
        for (int i = 0; i < kSweepsBetweenClockReads; ++i) {
            if (!m_reader->next(sweep)) {
                // Stopped before finished() goes out, so isReading() is already false for whoever
                // receives it.
                m_slices.stop();
                m_error = m_reader->error();
                if (m_error.isEmpty()) {
                    m_model->finish(); // nothing is going on at a file's end
                } else {
                    // A reading that failed midway leaves nothing to take: takeModel() then
                    // returns null.
                    m_model.reset();
                    m_sweeps = {};
                }
                emit finished();
                return;
            }
            m_model->addSweep(sweep);
            m_sweeps.push_back(m_model->history().newest()); // its time put in order
            ++m_sweepsRead;
        }
        if (slice.hasExpired(kReadSliceMs))
            break;
    }
    emit progressed();
}
