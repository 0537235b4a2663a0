#pragma once

#include <Qt>

// Mouse-event codes as the bar display's handlers take them.
namespace bars {

// Buttons held: 1 left, 2 right, 4 middle, added up.
inline int heldButtonsCode(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) |
           (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

// Keys held: 1 shift, 2 control, 4 alt, added up.
inline int shiftCode(Qt::KeyboardModifiers keys)
{
    return (keys.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (keys.testFlag(Qt::ControlModifier) ? 2 : 0) | (keys.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace bars
