// CSV recordings of any content, as a killed recording, a spreadsheet or a wrong file
// leaves them: the reader keeps within the level range, reads the same whatever pieces the
// bytes come in, and every row it takes is written back to a row it reads the same.
#include "CsvRecordingDecoder.h"
#include "FuzzCheck.h"
#include "RecordingCsv.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>

namespace {

QList<Sweep> decodeInPieces(QByteArrayView csv, qsizetype pieceSize)
{
    CsvRecordingDecoder decoder;
    QList<Sweep> sweeps;
    for (qsizetype at = 0; at < csv.size(); at += pieceSize)
        sweeps += decoder.feed(csv.sliced(at, std::min(pieceSize, csv.size() - at)));
    return sweeps + decoder.finish();
}

// Times a row writes in four-digit years, which its reader takes back.
bool writableTime(qint64 timeMs)
{
    const int year = QDateTime::fromMSecsSinceEpoch(timeMs).date().year();
    return year >= 1000 && year <= 9999;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The header first, most of the time, so that the fuzzer works on the rows.
    QByteArray csv(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!csv.isEmpty() && csv[0] != 'x')
        csv.prepend(recording_csv::header());

    const QList<Sweep> whole = decodeInPieces(csv, std::max<qsizetype>(csv.size(), 1));
    const qsizetype cut = csv.size() < 2 ? 1 : 1 + uchar(csv.back()) % 61;
    fuzzCheck(decodeInPieces(csv, cut) == whole, "sweeps do not depend on the pieces");

    for (const Sweep& sweep : whole) {
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            fuzzCheck(!sweep.hasLevel(k) || (sweep.level(k) >= kLowestSweepLevel &&
                                             sweep.level(k) <= kHighestSweepLevel),
                      "levels are those a field can give");
        if (!writableTime(sweep.timeMs) || !writableTime(whole.front().timeMs))
            continue;
        const QByteArray row = recording_csv::row(sweep, whole.front().timeMs);
        const auto read = recording_csv::readRow(QByteArrayView(row).chopped(1));
        fuzzCheck(read && read->sweep.levels == sweep.levels &&
                      read->offsetMs == sweep.timeMs - whole.front().timeMs,
                  "a row written is read back the same");
        fuzzCheck(recording_csv::readTime(read->time) == sweep.timeMs,
                  "a row's time is read back the same");
    }
    return 0;
}
