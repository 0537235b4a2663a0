/*
 * Cuts a byte stream at each LF and keeps the lines that start with the frame tag. The unfinished
 * line and the skipping state live on between calls to feed, so a line may arrive in several
 * pieces.
 */
#include "FrameLineSplitter.h"

#include "FrameReader.h"

#include <algorithm>

bool FrameLineSplitter::startsAsFrame() const
{
    // Compares only what has arrived: "nb" still passes, and so does an empty line.
    const qsizetype compared = std::min(m_line.size(), kFrameTagLength);
    return QByteArrayView(m_line).first(compared) == QByteArrayView(kFrameTag, compared);
}

QList<QByteArray> FrameLineSplitter::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        const qsizetype lineFeed = bytes.indexOf('\n');
        const QByteArrayView part = lineFeed < 0 ? bytes : bytes.first(lineFeed);
        if (!m_skipping) {
            m_line.append(part);
            const bool frame = startsAsFrame();
            if (!frame || m_line.size() > kLongestLine) {
                m_overlongLines += frame; // a frame line, grown too long
                m_line.clear();
                m_skipping = true;
            }
        }
        if (lineFeed < 0)
            break;
        // A line ended after "nb" passed the prefix test but lacks the whole tag.
        if (!m_skipping && m_line.size() >= kFrameTagLength)
            lines.append(m_line);
        m_line.clear();
        m_skipping = false;
        bytes = bytes.sliced(lineFeed + 1);
    }
    return lines;
}

void FrameLineSplitter::reset()
{
    m_line.clear();
    m_skipping = false;
}
