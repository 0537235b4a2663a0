#pragma once

#include "Colours.h"

// Places of the diagram panel's controls, in twips: inside the panel from its outer
// corner, inside the picture from its drawing area.
namespace diagram_layout {

struct Place {
    double left, top, width, height;
};

struct Ends {
    float x1, y1, x2, y2;
};

// The panel in the display area; the window widens it once it is built.
inline constexpr Place kPanel{0, 60, 8235, 8175};

inline constexpr Place kFige{11310, 240, 765, 285};
inline constexpr Place kMemorise{11310, 600, 1215, 225};
inline constexpr Place kExport{11280, 7860, 1425, 255};
inline constexpr Place kPicture{210, 180, 10995, 7665};
inline constexpr Place kMaxInfo{11220, 1050, 135, 210};
inline constexpr Place kMinInfo{11220, 1350, 135, 210};
inline constexpr Place kTriggerValue{11250, 3420, 135, 195};

// Inside the picture.
inline constexpr Place kBandCaptions[3] = {
    {1050, 7410, 750, 195}, // "CANAL - 1"
    {5220, 7410, 750, 195}, // "CANAL - 6"
    {9030, 7410, 840, 195}, // "CANAL - 11"
};
inline constexpr Ends kBandEdges[4] = {
    {7560, 0, 7560, 7410},  // right of the gap before band 11
    {3360, 30, 3360, 7440}, // right of band 1
    {3840, 30, 3840, 7440}, // left of band 6
    {7170, 0, 7170, 7410},  // right of band 6
};
inline constexpr Ends kBaseLine{0, 7410, 10770, 7410};
inline constexpr Ends kTriggerLine{0, 3330, 12240, 3330}; // runs past the right edge, clipped

inline constexpr colour::Code kBandCaptionColour = colour::kDarkGreen;
inline constexpr colour::Code kBandEdgeColour = colour::kMagenta;
inline constexpr colour::Code kBaseLineColour = colour::kDarkGreen;
inline constexpr colour::Code kTriggerLineColour = colour::kLightGreen;
inline constexpr colour::Code kPictureBackground = colour::kLightGrey;
inline constexpr colour::Code kTraceColour = colour::kBlack;

} // namespace diagram_layout
