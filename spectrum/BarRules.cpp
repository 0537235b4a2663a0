/*
 * Pure arithmetic that turns a level and the display settings into a bar's height, top, colour and
 * LED, and then works out the smallest area to repaint.
 */
#include "BarRules.h"

#include <cmath>

namespace bars {

BarLook barLook(int level, float heightBefore, const BarSettings& settings)
{
    BarLook look;
    const float product = float(level) * float(settings.scale);
    look.height = product < 0.0f ? heightBefore : product;
    if (settings.noiseFloorOn && kBarReferenceY - settings.noiseLineY > look.height)
        look.height = kBarMinHeight;
    // The comparison is strict: with the line at 5000 the limit is 3040, so at scale 190 level 16
    // (3040) stays blue while level 17 (3230) turns red and lights the LED.
    if (kBarReferenceY - settings.thresholdLineY < look.height) {
        look.colour = kAboveThresholdColour;
        look.ledLit = true;
    }
    look.top = barTop(look.height);
    return look;
}

float barTop(float height)
{
    return kBarReferenceY - height + kBarMinHeight;
}

float thresholdCaption(float y, int scale)
{
    return std::floor((kCaptionZeroY - y) / float(scale));
}

QRect barChangedArea(const QRect& before, const QRect& after, bool recoloured)
{
    if (before.isEmpty() || recoloured)
        return after.isEmpty() ? before : before | after;
    if (after.isEmpty())
        return before;
    if (before == after)
        return QRect();
    // Rows in only one of them lie between the two tops and between the two bottoms.
    const int top = before.top() != after.top() ? qMin(before.top(), after.top())
                                                : qMin(before.bottom(), after.bottom()) + 1;
    // With equal bottoms, a top going from 100 to 80 gives rows 80 to 99, since row 100 was
    // already painted.
    const int bottom = before.bottom() != after.bottom() ? qMax(before.bottom(), after.bottom())
                                                         : qMax(before.top(), after.top()) - 1;
    return QRect(QPoint(before.left(), top), QPoint(before.right(), bottom));
}

} // namespace bars
