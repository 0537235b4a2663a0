/*
 * Fills a sweep from a frame line and finds the highest level in a range of its channels.
 */
#include "Sweep.h"

#include "FrameReader.h"

#include <algorithm>

void Sweep::setLevel(int channel, int level)
{
    // Clamped only as a guard: the reader never gives a level outside -9..99.
    levels[std::size_t(channel - 1)] =
        qint8(std::clamp(level, kLowestSweepLevel, kHighestSweepLevel));
}

Sweep sweepFromFrameLine(QByteArrayView line, qint64 timeMs)
{
    Sweep sweep;
    sweep.timeMs = timeMs;
    // The header says which channel the first field belongs to; channels that get no update keep
    // kNoLevel.
    const FrameHeader header = readFrameHeader(line);
    const FrameReading reading =
        readChannels(frameLine(line), header.firstChannel, header.channelCount);
    for (const LevelUpdate& update : reading.updates)
        sweep.setLevel(update.channel, update.level);
    return sweep;
}

std::optional<int> highestLevel(const Sweep& sweep, int firstChannel, int lastChannel)
{
    std::optional<int> highest;
    for (int k = firstChannel; k <= lastChannel; ++k) {
        if (sweep.hasLevel(k))
            highest = std::max(highest.value_or(kLowestSweepLevel), sweep.level(k));
    }
    return highest;
}
