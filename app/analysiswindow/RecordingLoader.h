#pragma once

#include "AnalysisModel.h"
#include "SweepFileReader.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

// Reading goes on for this long per turn of the event loop: the window stays responsive
// while a large log streams in.
inline constexpr int kReadSliceMs = 20;

// Reads a raw log or a CSV recording into a model of its own, a slice at a time between the
// window's events. The model keeps the file's last hour, as the live history does; the file's
// sweeps are kept too, all of them, for playing it back (88 bytes a sweep: a night at 5 frames/s
// is about 13 MB).
class RecordingLoader : public QObject {
    Q_OBJECT
public:
    explicit RecordingLoader(QObject* parent = nullptr);

    // Starts reading, or returns false with error() when the file cannot be opened or read.
    // A reading already going on is dropped.
    bool start(const QString& path, int threshold, SpanChoice span);
    void cancel();
    bool isReading() const { return m_slices.isActive(); }

    QString path() const { return m_path; }
    qint64 sweepsRead() const { return m_sweepsRead; }
    // After finished(): empty when the whole file was read.
    QString error() const { return m_error; }
    QStringList damage() const;
    // The model read, once finished() without an error.
    std::unique_ptr<AnalysisModel> takeModel() { return std::move(m_model); }
    // And the file's sweeps, in order.
    std::vector<Sweep> takeSweeps() { return std::move(m_sweeps); }

signals:
    void progressed(); // a slice was read
    void finished();

private:
    void readSlice();

    QString m_path;
    std::unique_ptr<SweepFileReader> m_reader;
    std::unique_ptr<AnalysisModel> m_model;
    std::vector<Sweep> m_sweeps;
    qint64 m_sweepsRead = 0;
    QString m_error;
    QTimer m_slices;
};
