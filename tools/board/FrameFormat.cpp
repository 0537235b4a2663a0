/*
 * Builds the text of a frame from channel numbers and levels. makeFrame fills the parts separately
 * and bytes joins them later, which leaves room to alter single parts in between.
 */
#include "FrameFormat.h"

#include <QString>

#include <algorithm>

QByteArray lineEndBytes(LineEnd lineEnd)
{
    return lineEnd == LineEnd::CrLf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

std::optional<LineEnd> lineEndFromName(const QString& name)
{
    if (name == QLatin1String("crlf"))
        return LineEnd::CrLf;
    if (name == QLatin1String("lf"))
        return LineEnd::Lf;
    return std::nullopt;
}

QByteArray FrameParts::bytes() const
{
    QByteArray text = prefix + header;
    // The separator goes before each field, the first included, and none follows the last.
    for (const QByteArray& field : fields)
        text += separator + field;
    return text + lineEnd;
}

QByteArray levelField(int level)
{
    // Levels out of range are sent as the nearest limit.
    level = std::clamp(level, kLowestFieldLevel, kHighestFieldLevel);
    if (level < 0)
        return '-' + QByteArray::number(-level);
    // Pads a single digit, so 7 becomes "07".
    return QByteArray::number(level).rightJustified(2, '0');
}

QByteArray frameHeader(int firstChannel, int channelCount)
{
    return kFrameTag + QByteArray::number(firstChannel) + '-' + QByteArray::number(channelCount);
}

FrameParts makeFrame(int firstChannel, const QList<int>& levels, LineEnd lineEnd)
{
    FrameParts frame;
    // The count comes from the list itself, so header and fields agree.
    frame.header = frameHeader(firstChannel, int(levels.size()));
    frame.fields.reserve(levels.size());
    for (int level : levels)
        frame.fields.append(levelField(level));
    frame.lineEnd = lineEndBytes(lineEnd);
    return frame;
}
