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
    const FrameHeader header = readFrameHeader(line);
    const FrameReading reading =
        readChannels(frameLine(line), header.firstChannel, header.channelCount);
    for (const LevelUpdate& update : reading.updates)
        sweep.setLevel(update.channel, update.level);
    return sweep;
}
