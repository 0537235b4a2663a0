/*
 * Turns a colour code into a QColor: with the top bit set, the low byte picks a role from the
 * application palette as it is at the time of the call.
 */
#include "Colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace colour {

QColor toQColor(Code code)
{
    if (code & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (code & 0xFFu) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x06:
            return palette.color(QPalette::WindowText);
        case 0x0F:
            return palette.color(QPalette::Button);
        case 0x10:
            return palette.color(QPalette::Dark);
        default:
            return palette.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x00FFFF80 gives red 128, green 255, blue 255.
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

} // namespace colour
