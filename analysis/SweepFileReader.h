#pragma once

#include "RecordingFormat.h"
#include "SweepDecoder.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

// Reads the sweeps of a recorded file, a raw log or a CSV recording told apart by content,
// a chunk at a time: any size of file is read in bounded memory. The file is read once, from
// its start to its end, so standard input through a pipe will do as well.
//
//     SweepFileReader reader;
//     if (!reader.open(path)) { show(reader.error()); return; }
//     for (Sweep sweep; reader.next(sweep);) model.addSweep(sweep);
//     if (!reader.error().isEmpty()) show(reader.error());
class SweepFileReader {
public:
    static constexpr qint64 kChunkBytes = 1024 * 1024;

    SweepFileReader();
    ~SweepFileReader();

    // Opens the file and recognises its format. On failure error() says why, in French,
    // naming the file: missing, unreadable, empty, or neither format.
    bool open(const QString& path);
    // The same for standard input, open for reading and owned by the caller. A raw log's
    // stamps without a date are taken on the current day.
    bool openStandardInput(QFileDevice& input);
    RecordingFormat format() const { return m_format; }

    // The next sweep, in file order; false at the end of the file or on a read error.
    bool next(Sweep& sweep);

    QString error() const { return m_error; }
    // Parts of the file that could not be read, in French (empty when none); at the end, also
    // whether the file changed while it was read (cut shorter, grown, written over).
    QStringList damage() const;

private:
    bool start(const QDate& logDay);
    bool refill();
    void fail(const QString& message);
    QString notReadMessage() const;
    bool changedSinceOpened() const;

    QFile m_file;
    QFileDevice* m_input = &m_file; // the file, or standard input
    RecordingFormat m_format = RecordingFormat::Unknown;
    std::unique_ptr<SweepDecoder> m_decoder;
    QList<Sweep> m_sweeps; // decoded, not yet handed out
    qsizetype m_nextSweep = 0;
    bool m_ended = false;
    bool m_changed = false;
    qint64 m_sizeAtOpen = 0;
    QDateTime m_modifiedAtOpen;
    qint64 m_bytesRead = 0;
    QString m_error;
};
