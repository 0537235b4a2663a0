#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Picks the scan-frame lines out of a byte stream: lines that begin with the frame tag and
// are ended by LF. Bytes come in pieces of any size; a line is carried over to the next
// piece only while it can still be a frame line and stays under a bound, so a flood of
// garbage never piles up. The stream is taken to start at the beginning of a line.
class FrameLineSplitter {
public:
    // A frame is a few hundred bytes; a line far longer than any header allows is not one.
    static constexpr qsizetype kLongestLine = 16 * 1024;

    // The frame lines that these bytes complete, in order, each without its LF (a CR
    // before the LF stays, as it belongs to the line).
    QList<QByteArray> feed(QByteArrayView bytes);

    // The stream broke off (port closed, device lost): a line begun before is dropped.
    void reset();

    // Lines that began as frame lines and were dropped for growing past kLongestLine.
    qint64 overlongLines() const { return m_overlongLines; }

private:
    bool startsAsFrame() const;

    QByteArray m_line;       // the current line so far, while it may be a frame line
    bool m_skipping = false; // the current line is not a frame line: wait for its LF
    qint64 m_overlongLines = 0;
};
