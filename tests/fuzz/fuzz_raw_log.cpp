// Raw receive logs of any content, as a crash, a full disk or a wrong file leaves them: the
// reader keeps within the level range, and reads the same whatever pieces the bytes come in,
// as the whole-log parser splits them.
#include "FuzzCheck.h"
#include "LogRecordSplitter.h"
#include "LogRecords.h"
#include "RawLogDecoder.h"

#include <QByteArray>

#include <cstdint>

namespace {

inline constexpr qsizetype kByteByByteLimit = 512; // inputs fed a byte at a time, too

QList<Sweep> decodeInPieces(QByteArrayView log, qsizetype pieceSize)
{
    // The date is fixed, so two runs over the same log can differ only through the size of the
    // pieces.
    RawLogDecoder decoder(QDate(2026, 12, 17));
    QList<Sweep> sweeps;
    // The piece size must be at least 1 or the loop would not advance. The last piece takes what
    // remains: 10 bytes in pieces of 4 go in as 4, 4 and 2.
    for (qsizetype at = 0; at < log.size(); at += pieceSize)
        sweeps += decoder.feed(log.sliced(at, std::min(pieceSize, log.size() - at)));
    return sweeps + decoder.finish();
}

QList<LogRecord> recordsInPieces(QByteArrayView log, qsizetype pieceSize)
{
    LogRecordSplitter splitter;
    QList<LogPiece> pieces;
    for (qsizetype at = 0; at < log.size(); at += pieceSize)
        pieces += splitter.feed(log.sliced(at, std::min(pieceSize, log.size() - at)));
    pieces += splitter.finish();
    QList<LogRecord> records;
    for (const LogPiece& piece : pieces) {
        // Checked before the piece is used, because last() below needs a record to add to.
        fuzzCheck(piece.kind == LogPiece::Kind::Stamp || !records.isEmpty(),
                  "text only comes after a stamp");
        if (piece.kind == LogPiece::Kind::Stamp)
            records.append({piece.bytes, {}});
        else
            records.last().text += piece.bytes;
    }
    return records;
}

bool sameRecords(const QList<LogRecord>& a, const QList<LogRecord>& b)
{
    // With both ends given, lists of different lengths are unequal, so a missing or extra record
    // at the end is noticed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LogRecord& x, const LogRecord& y) {
                          return x.stamp == y.stamp && x.text == y.text;
                      });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray log(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<Sweep> whole = decodeInPieces(log, std::max<qsizetype>(log.size(), 1));
    for (const Sweep& sweep : whole) {
        for (int k = kFirstChannel; k <= kLastChannel; ++k)
            fuzzCheck(!sweep.hasLevel(k) ||
                          (sweep.level(k) >= kLowestSweepLevel &&
                           sweep.level(k) <= kHighestSweepLevel && sweep.level(k) != 0),
                      "levels are those a field can give, never 0");
    }

    // The cut comes from the input itself, so a kept crash repeats with the same pieces. It runs
    // from 1 to 97: a first byte of 65 gives 66, and 97 gives 1.
    const qsizetype cut = log.isEmpty() ? 1 : 1 + uchar(log[0]) % 97;
    fuzzCheck(decodeInPieces(log, cut) == whole, "sweeps do not depend on the pieces");
    const QList<LogRecord> records = parseLog(log).records;
    fuzzCheck(sameRecords(recordsInPieces(log, cut), records),
              "records do not depend on the pieces");
    // Single bytes put a cut at every possible place, inside stamps and line ends too, but cost
    // one feed per byte, hence the limit on size.
    if (log.size() <= kByteByByteLimit) {
        fuzzCheck(decodeInPieces(log, 1) == whole, "sweeps read a byte at a time are the same");
        fuzzCheck(sameRecords(recordsInPieces(log, 1), records),
                  "records read a byte at a time are the same");
    }
    return 0;
}
