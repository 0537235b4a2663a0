/*
 * Walks the text from left to right, one kept line per turn, and stops when the text or the line
 * quota runs out.
 */
#include "TextExcerpt.h"

namespace {

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

TextExcerpt textExcerpt(const QString& text, int maxLines, int maxLineLength)
{
    TextExcerpt excerpt;
    QStringList& lines = excerpt.lines;
    qsizetype at = 0;
    while (lines.size() < maxLines) {
        qsizetype end = at;
        // Looks one character past the limit to tell a full line from a longer one: with a limit
        // of 5, "abcde" stops at 5 and stays whole, while "abcdef" reaches 6 and is cut.
        while (end < text.size() && !isLineEnd(text[end]) && end - at <= maxLineLength)
            ++end;
        const bool lineCut = end - at > maxLineLength;
        excerpt.cut = excerpt.cut || lineCut;
        lines << (lineCut ? text.mid(at, maxLineLength) + kEllipsis : text.mid(at, end - at));
        while (end < text.size() && !isLineEnd(text[end]))
            ++end; // the rest of a cut line is skipped, never copied
        if (end == text.size())
            return excerpt;
        // CR LF is stepped over as one line end; taken as two, it would add an empty line.
        at = end + (text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                            text[end + 1] == QLatin1Char('\n')
                        ? 2
                        : 1);
    }
    // A line end that closes the text leaves nothing over, so it does not count as a cut.
    if (at < text.size()) {
        lines.last() += kEllipsis;
        excerpt.cut = true;
    }
    return excerpt;
}
