#pragma once

#include "FilePrompts.h"
#include "RecordingLoader.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class WindowSettings;

// The window's files: opening a raw log or a CSV recording into a model of its own, and
// writing the span's sweeps, the occupancy table and the picture. Every file is written
// through the shared writers, so that a failure leaves an existing file as it was; failures
// are told once, in French. Dialogs start in the folder last used.
class RecordingFiles : public QObject {
    Q_OBJECT
public:
    // What the exports write, read once the user has named the file.
    struct Sources {
        std::function<const AnalysisModel&()> shownModel;
        std::function<QImage()> picture;
    };

    RecordingFiles(WindowSettings& settings, Sources sources, QObject* parent = nullptr);

    void setPrompts(FilePrompts prompts) { m_prompts = std::move(prompts); }

    // Asks for a file and starts reading it with the window's threshold and span.
    void open(int threshold, SpanChoice span);
    void cancelReading() { m_loader.cancel(); }
    const RecordingLoader& loader() const { return m_loader; }
    // The model of the file read, after recordingRead().
    std::unique_ptr<AnalysisModel> takeRecording() { return m_loader.takeModel(); }
    std::vector<Sweep> takeRecordingSweeps() { return m_loader.takeSweeps(); }

    void exportRecording();
    void exportOccupancy();
    void exportPicture();

signals:
    void readingChanged(); // started, went on or ended, whatever came of it
    void recordingRead();  // before its readingChanged()

private:
    void readingFinished();
    void tell(const std::optional<QString>& failure);

    WindowSettings& m_settings;
    Sources m_sources;
    FilePrompts m_prompts;
    RecordingLoader m_loader;
};
