#pragma once

#include <Qt>

// Mouse-event codes as the window's handlers take them.
namespace mouse_codes {

inline constexpr int kLeft = 1;
inline constexpr int kRight = 2;
inline constexpr int kMiddle = 4;

// The button a press or release reports: 1 left, 2 right, 4 middle, 0 any other.
inline int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return kLeft;
    case Qt::RightButton:
        return kRight;
    case Qt::MiddleButton:
        return kMiddle;
    default:
        return 0;
    }
}

// The buttons held during a move, added up.
inline int heldButtonsCode(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? kLeft : 0) |
           (buttons.testFlag(Qt::RightButton) ? kRight : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? kMiddle : 0);
}

// Keys held: 1 shift, 2 control, 4 alt, added up.
inline int shiftCode(Qt::KeyboardModifiers keys)
{
    return (keys.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (keys.testFlag(Qt::ControlModifier) ? 2 : 0) | (keys.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace mouse_codes
