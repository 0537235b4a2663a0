#pragma once

#include <QPoint>
#include <QRect>
#include <QtMath>

// The window is laid out in twips (1/1440 inch); Qt places widgets in logical pixels.
namespace twips {

inline constexpr double kPerPixel = 15.0; // 96 dots per inch

// A place in twips: left and top inside the container, then the size.
struct Rect {
    double left, top, width, height;
};

inline int toPx(double tw)
{
    return qRound(tw / kPerPixel);
}
inline float fromPx(double px)
{
    return float(px * kPerPixel);
}
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(toPx(left), toPx(top), qMax(1, toPx(width)), qMax(1, toPx(height)));
}
inline QRect rect(const Rect& place)
{
    return rect(place.left, place.top, place.width, place.height);
}

} // namespace twips
