#pragma once

#include "AnalysisModel.h"
#include "SweepFileReader.h"

#include <QObject>
#include <QTimer>

#include <memory>

// Reading goes on for this long per turn of the event loop: the window stays responsive
// while a large log streams in.
inline constexpr int kReadSliceMs = 20;

// Reads a raw log or a CSV recording into a model of its own, a slice at a time between the
// window's events. The model keeps the file's last hour, as the live history does; the holds
// cover the whole file.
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

signals:
    void progressed(); // a slice was read
    void finished();

private:
    void readSlice();

    QString m_path;
    std::unique_ptr<SweepFileReader> m_reader;
    std::unique_ptr<AnalysisModel> m_model;
    qint64 m_sweepsRead = 0;
    QString m_error;
    QTimer m_slices;
};
