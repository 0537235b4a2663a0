#pragma once

#include "Colours.h"

#include <QRectF>

// Geometry and colour rules of the bar display. Positions are in twips inside the display
// area, y growing downward; heights and line positions are single precision.
namespace bars {

inline constexpr int kBarCount = 80;    // bars 1 to 80; element 0 is the hidden template
inline constexpr int kArraySize = 81;   // bar, LED and grid arrays: elements 0 to 80
inline constexpr float kPitch = 150.0f; // twips from one bar, LED or grid line to the next

inline constexpr float kBarTemplateLeft = 60.0f; // bar k's left edge is this + k pitches
inline constexpr float kBarWidth = 105.0f;
inline constexpr float kBarMinHeight = 195.0f;
inline constexpr float kBarReferenceY = 8040.0f; // heights and thresholds are measured up from here
inline constexpr float kBarBottom = kBarReferenceY + kBarMinHeight; // 8235, shared by all bars

inline constexpr float kLedTemplateLeft = 210.0f; // LED j's left edge is this + j pitches
inline constexpr float kLedTop = 990.0f;
inline constexpr float kLedSize = 105.0f;

// A bar is shown up to the bottom of the LED row: its own LED and the banner above would
// cover it anyway, and nothing else then lies over the bars' columns but the threshold lines.
inline constexpr float kBarRoomTop = kLedTop + kLedSize;

inline constexpr float kGridVerticalFirstX = 150.0f;
inline constexpr float kGridVerticalTop = 870.0f;
inline constexpr float kGridVerticalBottom = 8070.0f;
inline constexpr float kGridHorizontalFirstY = 7860.0f;
inline constexpr float kGridHorizontalStep = 100.0f; // each horizontal line lies this much higher
inline constexpr float kLineLeft = 120.0f;           // grid rows and threshold lines
inline constexpr float kLineRight = 12150.0f;

inline constexpr float kCaptionZeroY = 8400.0f; // threshold captions read 0 at this y

// Threshold lines, their captions and the other items, as the window first shows them.
inline constexpr float kThresholdInitialY = 3150.0f; // curseur, line N°1
inline constexpr float kNoiseInitialY = 7140.0f;     // bruit, line N°2
inline constexpr float kThresholdCaptionLeft = 12360.0f, kThresholdCaptionTop = 3000.0f;
inline constexpr float kNoiseCaptionLeft = 12270.0f, kNoiseCaptionTop = 6990.0f;
inline constexpr float kCaptionWidth = 135.0f;
inline constexpr float kCaptionHeight = 195.0f;
inline constexpr float kLevelTitleLeft = 12210.0f, kLevelTitleTop = 1110.0f;
inline constexpr float kLevelTitleWidth = 510.0f;
inline constexpr float kBannerLeft = 120.0f, kBannerTop = 0.0f;
inline constexpr float kBannerWidth = 12180.0f, kBannerHeight = 945.0f;
inline constexpr float kSpareLabelLeft = 6000.0f, kSpareLabelTop = 2010.0f;

inline constexpr colour::Code kBarColour = colour::kBlue;
inline constexpr colour::Code kAboveThresholdColour = colour::kRed; // bar and its LED
inline constexpr colour::Code kLedOffColour = colour::kButtonFace;

inline constexpr float barLeft(int k)
{
    return kBarTemplateLeft + kPitch * float(k);
}
// The room of bar k: its width, from the top of the display down to the common bottom.
inline QRectF barColumn(int k)
{
    return QRectF(barLeft(k), kBarRoomTop, kBarWidth, kBarBottom - kBarRoomTop);
}
inline constexpr float ledLeft(int j)
{
    return kLedTemplateLeft + kPitch * float(j);
}
inline constexpr float gridVerticalX(int j)
{
    return kGridVerticalFirstX + kPitch * float(j);
}
inline constexpr float gridHorizontalY(int j)
{
    return kGridHorizontalFirstY - kGridHorizontalStep * float(j);
}

// What the display settings say when a bar is drawn.
struct BarSettings {
    int scale = 190;                // display units per level unit
    bool noiseFloorOn = false;      // "Bruit de fond" ticked
    float noiseLineY = 7000.0f;     // line N°2
    float thresholdLineY = 5000.0f; // line N°1
};

struct BarLook {
    float height = kBarMinHeight;
    float top = kBarReferenceY;
    colour::Code colour = kBarColour;
    bool ledLit = false; // the LED turns red; nothing here turns it off
};

// A bar for a level, starting from the height the bar holds (the minimum after a reset):
// the height is level x scale unless that is negative, bars under the noise line are
// flattened when the noise floor is on, and bars above the threshold line turn red.
BarLook barLook(int level, float heightBefore, const BarSettings& settings);

float barTop(float height);

// The whole number shown beside a threshold line at y: floor((8400 - y) / scale).
float thresholdCaption(float y, int scale);

// What to repaint when a bar's painted rectangle goes from `before` to `after` in its column
// (same left and width): both whole when its colour changed, else the smallest band holding
// every row that lies in only one of them. Empty when nothing changed.
QRect barChangedArea(const QRect& before, const QRect& after, bool recoloured);

} // namespace bars
