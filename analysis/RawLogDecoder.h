#pragma once

#include "FrameLineSplitter.h"
#include "LogClock.h"
#include "LogRecordSplitter.h"
#include "SecondSpreader.h"
#include "SweepDecoder.h"

// Reads the sweeps of a raw receive log: the record texts, in order, go through one frame
// line splitter, so a frame line split across records is joined, and lines that do not
// begin with "nbr:" are skipped. A sweep takes the stamp of the record its line ended in,
// spread over that second with the others of the second (stamps have whole seconds); a record
// whose stamp cannot be read takes the time of the one before.
class RawLogDecoder : public SweepDecoder {
public:
    // firstDay: the day of time-only stamps that come before any dated one.
    explicit RawLogDecoder(QDate firstDay);

    QList<Sweep> feed(QByteArrayView bytes) override;
    QList<Sweep> finish() override;
    QStringList damage() const override;

private:
    QList<Sweep> take(const QList<LogPiece>& pieces);
    void stamp(const QByteArray& bytes);

    LogRecordSplitter m_records;
    FrameLineSplitter m_lines;
    LogClock m_clock;
    SecondSpreader m_seconds;
    QByteArray m_stamp; // the last stamp read, to read a repeated one only once
    qint64 m_timeMs;
};
