#pragma once

#include "Colours.h"
#include "Twips.h"

// Places and colours of the configuration panel, in twips of the panel's outer corner
// (the panel itself in twips of the display area's drawing surface).
namespace config_layout {

inline constexpr twips::Rect kPanel{30, 990, 1455, 7245}; // start-up widens it to the display area
inline constexpr int kWidenedPanelWidth = 12795;
inline constexpr twips::Rect kBaseButton{4320, 4560, 735, 315};
inline constexpr twips::Rect kIdentifierLabel{60, 510, 2520, 225};
inline constexpr twips::Rect kStatusLabel{5340, 300, 180, 195};
inline constexpr twips::Rect kDumpView{5310, 540, 7095, 5775};

// How wide the board's answers may show: the identifier up to the dump view beside it, the
// status up to the right edge of the widened panel.
inline constexpr double kIdentifierLabelMaxWidth = kDumpView.left - kIdentifierLabel.left - 60;
inline constexpr double kStatusLabelMaxWidth = kWidenedPanelWidth - kStatusLabel.left - 120;
inline constexpr twips::Rect kIdentifierButton{8490, 6390, 1245, 765};
inline constexpr twips::Rect kReadBackButton{9780, 6390, 1245, 765};
inline constexpr twips::Rect kTransferButton{11070, 6390, 1155, 765};

// The board's slide switch, drawn with its lever on "ON", and the hint that asks for it.
inline constexpr twips::Rect kSwitchHint{960, 5400, 2550, 195};
inline constexpr twips::Rect kOnLabel{2490, 5790, 240, 195};
inline constexpr twips::Rect kOffLabel{2490, 6420, 300, 195};
inline constexpr twips::Rect kSwitchBody{1950, 5790, 345, 825};
inline constexpr twips::Rect kSwitchSlot{2010, 5850, 225, 675};
inline constexpr twips::Rect kSwitchLever{2040, 5880, 165, 195};

inline constexpr colour::Code kInfoText = colour::kBlue;     // status, identifier and hint
inline constexpr colour::Code kConnectedText = colour::kRed; // status once the board answered
inline constexpr colour::Code kSwitchLeverFill = colour::kWindowFrame;

} // namespace config_layout
