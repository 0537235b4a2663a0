#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// A stretch of the raw receive log, in order: the start of a record, with its stamp, or a
// piece of the current record's text (a text may come in several pieces).
struct LogPiece {
    enum class Kind { Stamp, Text };
    Kind kind = Kind::Text;
    QByteArray bytes;
};

// What could not be read as whole records.
struct LogDamage {
    qint64 bytesBeforeFirstRecord = 0; // all of them when no record was found
    qint64 bytesAfterLastRecord = 0;   // a record torn off at the end
    bool lastRecordCutShort = false;   // the last record's end never came
};

// Splits the raw receive log into records as its bytes come, holding back only what is not
// yet decided (at most a stamp's length past a possible record end), so that a log of any
// size is read in bounded memory.
//
// A record is: a stamp line (1 to 64 bytes, no CR or LF, at least one digit, not beginning
// with the frame tag "nbr:"), CR LF CR LF,
// the text, CR LF CR LF CR LF. The text may hold CR LF itself, so it ends at the first
// CR LF CR LF CR LF that is followed by the end of the log or by another stamp line and its
// CR LF CR LF. Bytes before the first stamp line are skipped. When the log stops inside a
// record, the text is cut at a last CR LF CR LF CR LF that only a torn stamp follows, and is
// kept whole otherwise. Limit: a text holding CR LF CR LF CR LF, then a stamp-like line and
// CR LF CR LF, is split there.
class LogRecordSplitter {
public:
    static constexpr qsizetype kLongestStamp = 64; // bytes

    QList<LogPiece> feed(QByteArrayView bytes);
    // The log ended: what was held back.
    QList<LogPiece> finish();

    const LogDamage& damage() const { return m_damage; }

private:
    enum class State { Start, Seeking, Text };

    void split(bool atEnd, QList<LogPiece>& pieces);
    bool splitStart(bool atEnd, QList<LogPiece>& pieces);
    bool splitSeeking(bool atEnd, QList<LogPiece>& pieces);
    bool splitText(bool atEnd, QList<LogPiece>& pieces);
    void startRecord(qsizetype stampEnd, QList<LogPiece>& pieces);
    void emitText(qsizetype end, QList<LogPiece>& pieces);

    State m_state = State::Start;
    QByteArray m_held;             // bytes not yet handed on
    qsizetype m_done = 0;          // those of them already used
    qsizetype m_scan = 0;          // where the search for the text's end goes on
    qsizetype m_lastRejected = -1; // a CR LF CR LF CR LF inside the text, still held
    LogDamage m_damage;
};
