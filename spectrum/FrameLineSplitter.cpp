/*
 * Cuts a byte stream that arrives in pieces of any size into lines, keeps the unfinished one
 * between calls, and skips the rest of a line once its start or length rules a frame out.
 */
#include "FrameLineSplitter.h"

#include "FrameReader.h"

#include <algorithm>

bool FrameLineSplitter::mayStillBeFrame() const
{
    const qsizetype compared = std::min(m_line.size(), kFrameTagLength);
    return m_line.size() <= kLongestLine &&
           QByteArrayView(m_line).first(compared) == QByteArrayView(kFrameTag, compared);
}

QList<QByteArray> FrameLineSplitter::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        const qsizetype lineFeed = bytes.indexOf('\n');
        const QByteArrayView part = lineFeed < 0 ? bytes : bytes.first(lineFeed);
        if (!m_skipping) {
            m_line.append(part);
            if (!mayStillBeFrame()) {
                m_line.clear();
                m_skipping = true;
            }
        }
        if (lineFeed < 0)
            break;
        // An empty line or a partial tag passes the prefix test too, so the length check drops it.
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
