#pragma once

// When the board reads each channel of one sweep: it dwells as long on each channel, one after
// the other, and the sweep takes the frame's period (65 ms at the line's rate, 200 ms at
// 5 frames/s). A source on air at any moment of a channel's dwell is heard there.
struct SweepTiming {
    double startMs = 0;
    double channelMs = 0;
    int firstChannel = 1;

    double readingStartMs(int channel) const
    {
        return startMs + (channel - firstChannel) * channelMs;
    }
    double readingEndMs(int channel) const { return readingStartMs(channel) + channelMs; }
};

// The sweep period at the pace of 5 frames/s, the board's usual one.
inline constexpr double kFiveFramesSweepMs = 200.0;
// The period of 80-channel frames back to back on the line: 250 bytes at 3840 bytes/s.
inline constexpr double kLineRateSweepMs = 65.0;
