#pragma once

#include "SweepDecoder.h"

#include <optional>

// Reads the sweeps of a CSV recording line by line. A sweep's time is the first row's time
// plus its milliseconds column, which keeps the gaps exact whatever the clock did; rows that
// cannot be read (a row torn by a killed recording) are skipped and counted.
class CsvRecordingDecoder : public SweepDecoder {
public:
    QList<Sweep> feed(QByteArrayView bytes) override;
    QList<Sweep> finish() override;
    QStringList damage() const override;

    // A line longer than any row (82 fields) is no row: it is skipped without being kept.
    static constexpr qsizetype kLongestLine = 4096;

private:
    void line(QByteArrayView text, QList<Sweep>& sweeps);

    QByteArray m_line; // the line so far
    bool m_skipping = false;
    bool m_headerRead = false;
    std::optional<qint64> m_baseMs; // the time that offset 0 stands for
    qint64 m_lastOffsetMs = 0;
    qint64 m_damagedRows = 0;
};
