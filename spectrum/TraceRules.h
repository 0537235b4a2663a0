#pragma once

#include "SpectrumData.h"

#include <QString>

#include <array>
#include <optional>

// Geometry and trigger rules of the diagram trace, in twips of the diagram picture.
namespace trace {

inline constexpr float kBaseY = 7500.0f;      // twips: height of level 0 on the trace
inline constexpr float kFirstPointX = 140.0f; // twips: x of channel 1's point
inline constexpr int kColumnCount = 80;       // the picture's width holds 80 channel steps
inline constexpr int kSegmentCount = kLastChannel - kFirstChannel; // point k to point k + 1

// What the diagram step needs to know besides the levels.
struct Settings {
    int scale = 1;             // twips per level unit, the scale bar's value
    float pictureWidth = 0.0f; // twips
    float triggerY = 0.0f;     // twips: height of the trigger line
    bool freeze = false;       // "Fige" ticked: both ends of a segment are tested
};

struct Segment {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

using Trace = std::array<Segment, kSegmentCount>;

// Horizontal distance between two channel points, in single precision like every position.
float step(float pictureWidth);

float pointX(int channel, float step);
float pointY(const Level& level, int scale);

Trace segments(const LevelTable& levels, int scale, float pictureWidth);

// A point strictly above the line triggers; without "Fige" only left ends count, so
// channel 80 alone never triggers.
bool segmentTriggers(const Segment& segment, float triggerY, bool freeze);
bool traceTriggers(const Trace& trace, float triggerY, bool freeze);

// A trigger stops the live drawing and keeps the frame's 80 levels as the capture.
void capture(SpectrumData& data);

// One scan frame's diagram step: while live, the trace to draw (the caller draws it) and,
// when it crosses the trigger line, the capture. Nothing to draw while not live.
std::optional<Trace> diagramStep(SpectrumData& data, const Settings& settings);

// Caption beside the trigger line: the level it stands for, measured from the picture's
// bottom edge and rounded toward minus infinity.
QString triggerCaption(float triggerY, int scale);

} // namespace trace
