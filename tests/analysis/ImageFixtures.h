#pragma once

#include <QImage>
#include <QRect>

// Pixels of exactly this colour in an area of an image; what lies outside the image counts
// for none.
inline int pixelsOf(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (image.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000);
    }
    return count;
}
