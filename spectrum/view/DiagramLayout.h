#pragma once

#include "Colours.h"
#include "DiagramPicture.h"
#include "Twips.h"

// Places of the diagram panel's controls, in twips: the panel in the display's drawing area,
// the controls inside the panel from its outer corner, inside the picture from its drawing
// area.
namespace diagram_layout {

struct Ends {
    float x1, y1, x2, y2;
};

// The panel in the display's drawing area; the window widens it once it is built.
inline constexpr twips::Rect kPanel{0, 60, 8235, 8175};
inline constexpr double kWidenedPanelWidth = 12795; // start-up widens it to the display area

inline constexpr twips::Rect kFige{11310, 240, 765, 285};
inline constexpr twips::Rect kMemorise{11310, 600, 1215, 225};
inline constexpr twips::Rect kExport{11280, 7860, 1425, 255};
inline constexpr twips::Rect kPicture{210, 180, 10995, diagram_picture::kBottom};
inline constexpr twips::Rect kMaxInfo{11220, 1050, 135, 210};
inline constexpr twips::Rect kMinInfo{11220, 1350, 135, 210};
inline constexpr twips::Rect kTriggerValue{11250, 3420, 135, 195};

// Inside the picture.
inline constexpr twips::Rect kBandCaptions[3] = {
    {1050, 7410, 750, 195}, // "CANAL - 1"
    {5220, 7410, 750, 195}, // "CANAL - 6"
    {9030, 7410, 840, 195}, // "CANAL - 11"
};
inline constexpr Ends kBandEdges[4] = {
    {diagram_picture::kBand11Left, 0, diagram_picture::kBand11Left, 7410},
    {diagram_picture::kBand1Right, 30, diagram_picture::kBand1Right, 7440},
    {diagram_picture::kBand6Left, 30, diagram_picture::kBand6Left, 7440},
    {diagram_picture::kBand6Right, 0, diagram_picture::kBand6Right, 7410},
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
