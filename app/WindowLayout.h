#pragma once

#include "Twips.h"

// Places of the main window's own controls, in twips of their container (the window's
// client area, the command bar or the status bar).
namespace window_layout {

inline constexpr double kClientWidth = 13065;
inline constexpr double kClientHeight = 10515;

inline constexpr twips::Rect kCommandBar{90, 30, 12975, 1665};    // Frame3
inline constexpr twips::Rect kDisplay{90, 1680, 12885, 8325};     // Picture1
inline constexpr twips::Rect kStatusBar{90, 10020, 12885, 465};   // Frame4
inline constexpr twips::Rect kReceiveBox{60, 10830, 13155, 1095}; // Text2, below the client area
inline constexpr twips::Rect kSpareLabel{90, 10560, 135, 195};    // Label4, below the client area
inline constexpr twips::Rect kFileName{120, 60, 135, 195}; // nom_fichier, under the command bar

// The command bar.
inline constexpr twips::Rect kPortLabel{180, 330, 795, 225};    // Label6
inline constexpr twips::Rect kPortList{180, 570, 1665, 315};    // Combo1
inline constexpr twips::Rect kSwitchLabel{2430, 150, 480, 195}; // Label11
inline constexpr twips::Rect kSwitchBody{2490, 390, 345, 825};  // Shape1(1)
inline constexpr twips::Rect kSwitchLever{2580, 900, 165, 195}; // Shape2(1), at OFF
inline constexpr twips::Rect kSwitchOn{3030, 390, 240, 195};    // Label2(4)
inline constexpr twips::Rect kSwitchOff{3030, 1020, 300, 195};  // Label2(3)
inline constexpr twips::Rect kSwitchSlot{2550, 450, 225, 675};  // Shape3(1)
inline constexpr twips::Rect kNoiseBox{3900, 180, 1245, 225};   // Check1
// The replacement face is wider than the classic one: "Enregistrer dans un fichier" runs into
// the free space before "Connexion" (6150) rather than being clipped.
inline constexpr twips::Rect kLogBox{3900, 510, 2250, 285};         // Check2
inline constexpr twips::Rect kScaleLabel{3930, 870, 510, 195};      // Eche
inline constexpr twips::Rect kScaleBar{3900, 1080, 1185, 225};      // HScroll1
inline constexpr twips::Rect kConnectButton{6150, 150, 1365, 1155}; // Command10
inline constexpr twips::Rect kDiagramButton{7560, 150, 1365, 1155}; // Command2
inline constexpr twips::Rect kMemoryButton{8940, 150, 1275, 1155};  // Command7
inline constexpr twips::Rect kPanelButton{10230, 150, 1305, 1155};  // Command9
inline constexpr twips::Rect kQuitButton{11550, 150, 1365, 1155};   // Command6
inline constexpr twips::Rect kChannelRuler{210, 1410, 12675, 225};  // Label3

// The status bar.
inline constexpr twips::Rect kAboutLabel{90, 180, 1125, 195};     // Label16
inline constexpr twips::Rect kAnalysisLabel{1800, 180, 765, 195}; // Label17, sized to its text
inline constexpr twips::Rect kAuthorLabel{12000, 180, 795, 195};  // Label7
inline constexpr twips::Rect kClockLabel{6120, 210, 225, 195};    // Label14

} // namespace window_layout
