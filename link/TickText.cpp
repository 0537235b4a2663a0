/*
 * Finds where a tick's text ends by testing what follows each line feed for a frame head.
 */
#include "TickText.h"

#include "FrameReader.h"

#include <algorithm>

namespace {

// "nbr:" and more, or as much of "nbr:" as has arrived.
bool isFrameHead(QByteArrayView rest)
{
    const qsizetype compared = std::min(rest.size(), kFrameTagLength);
    // A line feed that comes last has nothing after it, so it is no boundary.
    return compared > 0 && rest.first(compared) == QByteArrayView(kFrameTag, compared);
}

} // namespace

qsizetype tickTextLength(QByteArrayView waiting, qsizetype mostLeftBehind)
{
    for (qsizetype lineFeed = waiting.indexOf('\n'); lineFeed >= 0;
         lineFeed = waiting.indexOf('\n', lineFeed + 1)) {
        // For "nbr:1", a line feed and "nb", head is 6: the tick reads 6 bytes and leaves 2.
        const qsizetype head = lineFeed + 1;
        if (!isFrameHead(waiting.sliced(head)))
            continue;
        return waiting.size() - head > mostLeftBehind ? waiting.size() : head;
    }
    return waiting.size();
}
