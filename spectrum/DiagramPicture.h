#pragma once

// Measures of the diagram picture in twips from its outer top left corner, shared by its
// layout and the rules that read positions on it.
namespace diagram_picture {

// The bottom edge: the picture's height, and level 0 for the trigger caption and the
// pointer readouts.
inline constexpr float kBottom = 7665.0f;

// Edges of the three Wi-Fi bands along the picture (the magenta lines).
inline constexpr float kBand1Right = 3360.0f;
inline constexpr float kBand6Left = 3840.0f;
inline constexpr float kBand6Right = 7170.0f;
inline constexpr float kBand11Left = 7560.0f; // exclusive: band 11 starts above it

} // namespace diagram_picture
