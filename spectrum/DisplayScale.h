#pragma once

// The vertical scale the scale bar sets: display twips per level unit.
namespace display_scale {

// The scale bar's value as the window is built; the bars and the diagram start with it.
inline constexpr int kDesign = 190;

} // namespace display_scale
