#pragma once

#include <QRgb>

// Colours and sizes of the analysis picture. The picture paints its own white ground, so it
// reads the same on a light window and in a PNG; every colour here is dark enough for white.
namespace paint_style {

inline constexpr QRgb kGround = 0xFFFFFFFF;
inline constexpr QRgb kText = 0xFF2E2E2E;
inline constexpr QRgb kAxisLine = 0xFF707070;
inline constexpr QRgb kGridLine = 0xFFE0E0E0;
// A channel a sweep did not reach, and rows no sweep has reached yet: a grey the colour map
// never gives.
inline constexpr QRgb kNoLevel = 0xFFD6D6D6;

// As the main window's diagram: magenta band lines, dark green band captions.
inline constexpr QRgb kWifiMark = 0xFFC800C8;
inline constexpr QRgb kWifiCaption = 0xFF004000;

inline constexpr QRgb kCurrentTrace = 0xFF202020;
inline constexpr QRgb kMaxHoldTrace = 0xFFD62728;
inline constexpr QRgb kMinHoldTrace = 0xFF1F6FB4;
inline constexpr QRgb kMeanTrace = 0xFFE07B00;
inline constexpr QRgb kThresholdLine = 0xFF2CA02C;
// Bright against every colour of the map, drawn with a dark edge.
inline constexpr QRgb kCursor = 0xFFFF2A2A;
inline constexpr QRgb kCursorEdge = 0xFF000000;
// The source picked in the source list: edges in a cyan the colour map never gives, and a
// light shade of it over the traces.
inline constexpr QRgb kSourceEdge = 0xFF00D8F0;
inline constexpr QRgb kSourceShade = 0x3000D8F0;
// The networks around: dark brackets and names on a light box that keeps them readable over
// the waterfall's colours.
inline constexpr QRgb kNetworkMark = 0xFF8A1060;
inline constexpr QRgb kNetworkBox = 0xD8FFFFFF;
// Alerts on the waterfall: an orange apart from the map's yellows and the cursor's red.
inline constexpr QRgb kAlertMark = 0xFFFF7A00;
inline constexpr QRgb kAlertEdge = 0xFF000000;
inline constexpr int kAlertBarWidth = 5; // pixels

// Markers on the traces, the selected one apart, with a dark edge over any trace.
inline constexpr QRgb kMarker = 0xFF6A3D9A;
inline constexpr QRgb kSelectedMarker = 0xFF00A5C8;
inline constexpr QRgb kMarkerEdge = 0xFF000000;

inline constexpr int kFontPixels = 12; // the same text size on screen and in a PNG
inline constexpr int kTickLength = 4;  // pixels
inline constexpr int kLegendBarWidth = 14;
inline constexpr int kTraceKeyLength = 18; // pixels of line sample before a trace's name
inline constexpr int kMarkerHalfWidth = 5; // pixels either side of a marker's tip
inline constexpr int kMarkerHeight = 8;    // pixels from a marker's tip to its base

} // namespace paint_style
