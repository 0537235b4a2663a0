/*
 * Turns the level table into the segments of the diagram trace and tests them against the trigger
 * line. For each frame, diagramStep builds the trace, asks traceTriggers, and on a hit lets
 * capture freeze the levels. That sets the shared mode to Off, so later calls return nothing until
 * it is Live again.
 */
#include "TraceRules.h"

#include "DiagramPicture.h"

#include <cmath>

namespace trace {

float step(float pictureWidth)
{
    return pictureWidth / float(kColumnCount);
}

float pointX(int channel, float step)
{
    return kFirstPointX + float(channel - kFirstChannel) * step;
}

float pointY(const Level& level, int scale)
{
    // y grows downward, so a stronger level has a smaller y: level 10 at scale 190 gives 7500 -
    // 1900 = 5600.
    return kBaseY - float(scale) * float(levelValue(level));
}

Trace segments(const LevelTable& levels, int scale, float pictureWidth)
{
    const float w = step(pictureWidth);
    Trace trace;
    for (int k = kFirstChannel; k < kLastChannel; ++k) {
        trace[std::size_t(k - kFirstChannel)] = {
            pointX(k, w), pointY(levels[std::size_t(k)], scale), pointX(k + 1, w),
            pointY(levels[std::size_t(k + 1)], scale)};
    }
    return trace;
}

bool segmentTriggers(const Segment& segment, float triggerY, bool freeze)
{
    return triggerY > segment.y1 || (freeze && triggerY > segment.y2);
}

bool traceTriggers(const Trace& trace, float triggerY, bool freeze)
{
    for (const Segment& segment : trace) {
        if (segmentTriggers(segment, triggerY, freeze))
            return true;
    }
    return false;
}

void capture(SpectrumData& data)
{
    data.mode_affichage = DiagramMode::Off;
    for (int k = kFirstChannel; k <= kLastChannel; ++k)
        data.tab_capture[std::size_t(k)] = data.tab_niveau[std::size_t(k)];
}

std::optional<Trace> diagramStep(SpectrumData& data, const Settings& settings)
{
    if (data.mode_affichage != DiagramMode::Live)
        return std::nullopt;
    const Trace trace = segments(data.tab_niveau, settings.scale, settings.pictureWidth);
    if (traceTriggers(trace, settings.triggerY, settings.freeze))
        capture(data);
    // Returned even when the capture has just switched the mode off, so the caller still gets the
    // triggering frame.
    return trace;
}

QString triggerCaption(float triggerY, int scale)
{
    const float level = (diagram_picture::kBottom - triggerY) / float(scale);
    // Floor matters below the bottom edge: y = 7700 at scale 190 gives -0.18 and so -1, not 0.
    return QString::number(static_cast<long long>(std::floor(level)));
}

} // namespace trace
