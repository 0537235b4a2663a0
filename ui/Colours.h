#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are kept as the 0x00BBGGRR codes the board tools have always used, so that
// state tests ("is the button light green?") compare codes, not rendered pixels.
// A code 0x800000nn names system colour nn.
namespace colour {

using Code = quint32;

inline constexpr Code kBlack = 0x00000000;
inline constexpr Code kRed = 0x000000FF;
inline constexpr Code kBlue = 0x00FF0000;
inline constexpr Code kDarkGreen = 0x00004000;
inline constexpr Code kMagenta = 0x00FF00FF;
inline constexpr Code kLightGrey = 0x00C0C0C0;
inline constexpr Code kLightGreen = 0x00C0FFC0;
inline constexpr Code kLightCyan = 0x00FFFF80;
inline constexpr Code kWindowFrame = 0x80000006;
inline constexpr Code kButtonFace = 0x8000000F;
inline constexpr Code kButtonShadow = 0x80000010;
inline constexpr Code kWindowBackground = 0x80000005;

QColor toQColor(Code code);

} // namespace colour

// What a mode button shows by its background: on (a link, a panel, the diagram), busy or on
// (an exchange with the board running, memorisation), idle.
namespace button_state {

inline constexpr colour::Code kOn = colour::kLightGreen;
inline constexpr colour::Code kBusy = colour::kLightCyan;
inline constexpr colour::Code kIdle = colour::kButtonFace;

} // namespace button_state
