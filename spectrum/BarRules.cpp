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

} // namespace bars
