#pragma once

#include "ChannelLevels.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>

// Reads a scan frame: "nbr:", the first channel F, "-", the channel count C, then a ";" and
// a two-character level field per channel, up to the line end. The reading never fails: a
// damaged part gives the values the frame rules define for it.

// The first characters of every scan frame, exactly as the board writes them.
inline constexpr char kFrameTag[] = "nbr:";
inline constexpr qsizetype kFrameTagLength = 4;

inline bool startsWithFrameTag(QByteArrayView text)
{
    return text.startsWith(QByteArrayView(kFrameTag, kFrameTagLength));
}

// One channel's new level.
struct LevelUpdate {
    int channel = 0;
    int level = 0;
};

// The header numbers as written in the frame.
struct FrameHeader {
    double firstChannel = 0;
    double channelCount = 0;
};

// What a frame asks for: the levels of the channels 1 to 80 it reaches, in increasing
// order, and whether it took up any channel number at all (a negative count takes none).
struct FrameReading {
    QVarLengthArray<LevelUpdate, kLastChannel> updates;
    bool channelsTaken = false;
};

// F from the 5th character to the first "-", C from there to the first ";"; a part that
// is missing or out of order reads as 0.
FrameHeader readFrameHeader(QByteArrayView text);

// The text up to its first line feed: the level fields are read from it alone.
QByteArrayView frameLine(QByteArrayView text);

// Channel numbers F to F + C, each reading the field after the next ";" of the line (the
// first two characters of the line when there is none, which sends the next channel back
// to the first ";"). A field that is no number repeats the previous level; 0 or no level
// becomes 1. F and C with a fraction are first rounded to whole numbers, halves to even.
// The work does not grow with F or C: channels outside 1 to 80 are only stepped over.
FrameReading readChannels(QByteArrayView line, double firstChannel, double channelCount);

FrameReading readFrame(const QByteArray& text);
