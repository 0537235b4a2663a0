#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <optional>

// A window's size and place kept from an earlier run (QWidget::saveGeometry()'s bytes). They
// may come from a larger or a vanished screen, or from a damaged settings file: they are read
// without being given to a window, whose native window would otherwise be made at that size
// at once, and fitted to the screens there are now.
struct WindowPlace {
    QRect geometry; // without the frame; when maximized, the size it goes back to
    bool maximized = false;
    bool fullScreen = false;
};

// Nothing when the bytes hold no saved geometry.
std::optional<WindowPlace> readWindowPlace(const QByteArray& saved);

// The rectangle on the screen whose available area it overlaps most (the first, the primary
// screen, when it overlaps none), shrunk to that area and moved inside it.
QRect fitOnScreens(const QRect& rect, const QList<QRect>& availableAreas);
