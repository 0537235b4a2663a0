/*
 * Cuts a raw log that arrives in chunks of any size into stamp and text pieces, and counts what
 * fits no whole record. feed() adds bytes to m_held, and split() runs the step of the current
 * state until it needs more; finish() comes last and runs it with atEnd set, which settles what
 * was still undecided. The state goes from Start straight to Text when the log opens with a stamp,
 * otherwise through Seeking. m_done marks the end of what is used, m_scan where the search for a
 * record end resumes, and m_lastRejected the latest end mark that no stamp followed.
 */
#include "LogRecordSplitter.h"

#include "FrameReader.h"
#include "LogFraming.h"

#include <algorithm>

namespace {

using namespace log_framing;

// Bytes that decide whether a stamp line starts somewhere.
inline constexpr qsizetype kStampWindow = LogRecordSplitter::kLongestStamp + kAfterStampLength;

enum class Stamp { Found, Absent, Undecided };

struct StampCheck {
    Stamp result = Stamp::Absent;
    qsizetype end = 0; // where the CR LF CR LF after a found stamp starts
};

// Whether a stamp line and its CR LF CR LF start at `at`; undecided while the bytes that
// would tell have not come yet.
StampCheck checkStamp(QByteArrayView bytes, qsizetype at, bool atEnd)
{
    const QByteArrayView rest = bytes.sliced(at);
    const QByteArrayView window = rest.first(std::min(rest.size(), kStampWindow));
    const qsizetype end = window.indexOf(QByteArrayView(kAfterStamp, kAfterStampLength));
    // Without the mark, a full window proves that no stamp starts here, since the longest one
    // would have fitted with its mark; a shorter window proves it only at the end of the log.
    if (end < 0)
        return {atEnd || window.size() == kStampWindow ? Stamp::Absent : Stamp::Undecided};
    const QByteArrayView stamp = window.first(end);
    const bool hasDigit =
        std::any_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A frame line after blank lines would look like one, but a stamp never begins so.
    if (stamp.isEmpty() || stamp.contains('\r') || stamp.contains('\n') || !hasDigit ||
        startsWithFrameTag(stamp))
        return {Stamp::Absent};
    return {Stamp::Found, at + end};
}

} // namespace

QList<LogPiece> LogRecordSplitter::feed(QByteArrayView bytes)
{
    m_held.append(bytes.data(), bytes.size());
    QList<LogPiece> pieces;
    split(false, pieces);
    return pieces;
}

QList<LogPiece> LogRecordSplitter::finish()
{
    QList<LogPiece> pieces;
    split(true, pieces);
    m_held.clear();
    m_done = m_scan = 0;
    m_lastRejected = -1;
    return pieces;
}

void LogRecordSplitter::split(bool atEnd, QList<LogPiece>& pieces)
{
    for (bool more = true; more;) {
        switch (m_state) {
        case State::Start:
            more = splitStart(atEnd, pieces);
            break;
        case State::Seeking:
            more = splitSeeking(atEnd, pieces);
            break;
        case State::Text:
            more = splitText(atEnd, pieces);
            break;
        }
    }
    // What is used goes; only the undecided rest stays held.
    m_held.remove(0, m_done);
    // The offsets count from the start of m_held, so they move back with the bytes removed.
    m_scan -= m_done;
    if (m_lastRejected >= 0)
        m_lastRejected -= m_done;
    m_done = 0;
}

bool LogRecordSplitter::splitStart(bool atEnd, QList<LogPiece>& pieces)
{
    if (m_done == m_held.size())
        return false;
    const StampCheck check = checkStamp(m_held, m_done, atEnd);
    switch (check.result) {
    case Stamp::Found:
        startRecord(check.end, pieces);
        return true;
    case Stamp::Absent:
        m_state = State::Seeking;
        return true;
    case Stamp::Undecided:
        return false;
    }
    Q_UNREACHABLE();
}

bool LogRecordSplitter::splitSeeking(bool atEnd, QList<LogPiece>& pieces)
{
    const auto skipTo = [this](qsizetype to) {
        m_damage.bytesBeforeFirstRecord += to - m_done;
        m_done = to;
    };
    const qsizetype end = m_held.indexOf(kAfterText, m_done);
    if (end < 0) {
        // The last bytes may begin a record's end.
        skipTo(atEnd ? m_held.size() : std::max(m_done, m_held.size() - kAfterTextLength + 1));
        return false;
    }
    const StampCheck check = checkStamp(m_held, end + kAfterTextLength, atEnd);
    switch (check.result) {
    case Stamp::Found:
        skipTo(end + kAfterTextLength);
        startRecord(check.end, pieces);
        return true;
    case Stamp::Absent:
        // Moving on by one byte, not by the whole mark, still finds a mark that overlaps this one
        // in a longer run of line ends.
        skipTo(end + 1);
        return true;
    case Stamp::Undecided:
        skipTo(end);
        return false;
    }
    Q_UNREACHABLE();
}

bool LogRecordSplitter::splitText(bool atEnd, QList<LogPiece>& pieces)
{
    const qsizetype end = m_held.indexOf(kAfterText, m_scan);
    if (end < 0) {
        if (!atEnd) {
            // The last five bytes stay held, as they may begin the six-byte end mark.
            emitText(std::max(m_done, m_held.size() - kAfterTextLength + 1), pieces);
            m_scan = m_done;
        } else if (m_lastRejected >= 0) {
            // A record end that only a torn stamp follows: the log stopped while writing.
            const qsizetype tornFrom = m_lastRejected + kAfterTextLength;
            emitText(m_lastRejected, pieces);
            // If five bytes of a stamp follow the mark, this becomes 5 and the record before it
            // counts as whole.
            m_damage.bytesAfterLastRecord = m_held.size() - tornFrom;
            m_done = m_held.size();
        } else {
            emitText(m_held.size(), pieces);
            m_damage.lastRecordCutShort = true;
        }
        return false;
    }
    const qsizetype after = end + kAfterTextLength;
    if (atEnd && after == m_held.size()) {
        emitText(end, pieces);
        m_done = after;
        return false;
    }
    const StampCheck check = checkStamp(m_held, after, atEnd);
    switch (check.result) {
    case Stamp::Found:
        emitText(end, pieces);
        m_done = after;
        startRecord(check.end, pieces);
        return true;
    // Text that ends in a line end runs into the mark: for "A" CR LF, the first match is at offset
    // 1 and is followed by CR LF, which starts no stamp. Searching again from 2 finds the real
    // mark at 3.
    case Stamp::Absent:
        m_lastRejected = end;
        m_scan = end + 1;
        return true;
    case Stamp::Undecided:
        // The text before the mark can go out now; the mark stays held until later bytes show
        // whether it ends the record or belongs to the text.
        emitText(end, pieces);
        m_scan = end;
        return false;
    }
    Q_UNREACHABLE();
}

void LogRecordSplitter::startRecord(qsizetype stampEnd, QList<LogPiece>& pieces)
{
    pieces.append({LogPiece::Kind::Stamp, m_held.mid(m_done, stampEnd - m_done)});
    m_done = m_scan = stampEnd + kAfterStampLength;
    m_lastRejected = -1;
    m_state = State::Text;
}

void LogRecordSplitter::emitText(qsizetype end, QList<LogPiece>& pieces)
{
    if (end <= m_done)
        return;
    pieces.append({LogPiece::Kind::Text, m_held.mid(m_done, end - m_done)});
    m_done = end;
    // A rejected mark that has gone out, even in part, was text and can no longer count as the
    // last record's end.
    if (m_lastRejected < end)
        m_lastRejected = -1;
}
