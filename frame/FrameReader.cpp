#include "FrameReader.h"

#include "FrameNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype kFirstChannelAt = 4; // index of F, right after the tag "nbr:"
constexpr qsizetype kLevelFieldLength = 2;

// The level fields as successive channel numbers take them, with the level each channel
// ends up with.
class ChannelWalk {
public:
    explicit ChannelWalk(QByteArrayView line) : m_line(line)
    {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == ';')
                m_semicolons.append(i);
        }
    }

    // Channels after which the walk is back at the first ";".
    qint64 period() const { return qint64(m_semicolons.size()) + 1; }

    int nextLevel()
    {
        if (const std::optional<int> read = readLevelField(nextField()))
            m_level = *read;
        if (levelValue(m_level) == 0)
            m_level = 1;
        return *m_level;
    }

private:
    QByteArrayView nextField()
    {
        if (m_next == m_semicolons.size()) {
            m_next = 0;
            return m_line.first(std::min(kLevelFieldLength, m_line.size()));
        }
        const qsizetype start = m_semicolons[m_next++] + 1;
        return m_line.sliced(start, std::min(kLevelFieldLength, m_line.size() - start));
    }

    QByteArrayView m_line;
    QVarLengthArray<qsizetype, 2 * kLastChannel> m_semicolons;
    qsizetype m_next = 0;
    Level m_level;
};

// How many channel numbers below 1 must be walked before channel 1 when the frame starts
// at `first`. After one whole period the level no longer depends on what came before it
// (either a field of the period set it, or none can and it has been 1 since the first
// channel) and the walk is back at the same field, so whole periods beyond the first can
// be dropped.
qint64 stepsBeforeChannelOne(double first, qint64 period)
{
    if (first >= kFirstChannel)
        return 0;
    const double steps = kFirstChannel - first;
    if (steps < double(period))
        return qint64(steps);
    // fmod is exact, so this stays right for F far beyond 2^53
    const double p = double(period);
    return period + qint64(std::fmod(std::fmod(-first, p) + kFirstChannel, p));
}

} // namespace

FrameHeader readFrameHeader(QByteArrayView text)
{
    const qsizetype dash = text.indexOf('-');
    const qsizetype semicolon = text.indexOf(';');
    FrameHeader header;
    if (dash >= kFirstChannelAt)
        header.firstChannel =
            readHeaderNumber(text.sliced(kFirstChannelAt, dash - kFirstChannelAt));
    // Without a "-" the count runs from the start of the text (dash + 1 == 0).
    if (semicolon > dash)
        header.channelCount = readHeaderNumber(text.sliced(dash + 1, semicolon - dash - 1));
    return header;
}

QByteArrayView frameLine(QByteArrayView text)
{
    const qsizetype lineFeed = text.indexOf('\n');
    return lineFeed < 0 ? text : text.first(lineFeed);
}

FrameReading readChannels(QByteArrayView line, double firstChannel, double channelCount)
{
    FrameReading reading;
    const double first = std::nearbyint(firstChannel);
    const double count = std::nearbyint(channelCount);
    if (count < 0)
        return reading;
    reading.channelsTaken = true;

    const double firstShown = std::max(first, double(kFirstChannel));
    const double lastShown = std::min(first + count, double(kLastChannel));
    if (firstShown > lastShown)
        return reading;

    ChannelWalk walk(line);
    for (qint64 n = stepsBeforeChannelOne(first, walk.period()); n > 0; --n)
        walk.nextLevel();
    for (int k = int(firstShown); k <= int(lastShown); ++k)
        reading.updates.append({k, walk.nextLevel()});
    return reading;
}

FrameReading readFrame(const QByteArray& text)
{
    const FrameHeader header = readFrameHeader(text);
    return readChannels(frameLine(text), header.firstChannel, header.channelCount);
}
