/*
 * Turns the dump view's content into the bytes of a text file, counts places in those bytes, and
 * writes them to disk. One dumpFileBytes takes the bytes as received, the other an edited view's
 * text.
 */
#include "DumpFile.h"

#include "FileReplace.h"

#include <QDir>

namespace {

inline constexpr char kLineEnd[] = "\r\n";

// Raw document text marks the end of a block with U+2029, not with a line feed.
bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

QByteArray dumpFileBytes(const QByteArray& received)
{
    return received + kLineEnd;
}

int receivedPosition(const QByteArray& received, int viewPosition)
{
    qsizetype at = 0;
    for (int shown = 0; shown < viewPosition && at < received.size(); ++shown) {
        // CR LF counts as one step but two bytes: in "a\r\nb", view position 2 gives 3, the offset
        // of "b".
        const bool crLf =
            received[at] == '\r' && at + 1 < received.size() && received[at + 1] == '\n';
        at += crLf ? 2 : 1;
    }
    return int(at);
}

QByteArray dumpFileBytes(const QString& rawViewText)
{
    QByteArray bytes;
    bytes.reserve(rawViewText.size() + 2);
    for (const QChar c : rawViewText) {
        if (isLineBreak(c))
            bytes.append(kLineEnd);
        else
            bytes.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?'); // one byte each
    }
    bytes.append(kLineEnd);
    return bytes;
}

std::optional<QString> writeDumpFile(const QString& path, const QByteArray& bytes)
{
    if (const auto reason = replaceFileContent(path, bytes)) {
        return QStringLiteral("Le vidage n'a pas pu être écrit dans %1 : %2")
            .arg(QDir::toNativeSeparators(path), *reason);
    }
    return std::nullopt;
}
