/*
 * Turns a pointer position on the diagram into a tooltip text, and a frozen level table into
 * captions. The functions keep no state: column, bandText and pointerLevel each read the position
 * and diagramTooltip joins their results. captureExtremes finds the values that maxCaption and
 * minCaption spell out.
 */
#include "Readouts.h"

#include "ChannelText.h"
#include "DbmText.h"
#include "DiagramPicture.h"
#include "TraceRules.h"

#include <cmath>

namespace readouts {

QString bandText(float x)
{
    using namespace diagram_picture;
    if (x >= 0.0f && x <= kBand1Right)
        return QStringLiteral("1");
    if (x >= kBand6Left && x <= kBand6Right)
        return QStringLiteral("6");
    if (x > kBand11Left)
        return QStringLiteral("11");
    return QString();
}

long long column(float x, float pictureWidth)
{
    // Rounds down before the cast, which alone would cut toward zero and put a pointer at -0.4
    // steps in column 0 instead of -1.
    return static_cast<long long>(std::floor(x / trace::step(pictureWidth)));
}

float pointerLevel(float y, int scale)
{
    // Heights run downward: at scale 190, y = 7475 gives 190 / 190 = level 1.
    return (diagram_picture::kBottom - y) / float(scale);
}

QString diagramTooltip(float x, float y, int scale, float pictureWidth, const QLocale& locale)
{
    return channelFrequencyText(column(x, pictureWidth)) + QStringLiteral(" Ghz - canal ") +
           bandText(x) + QStringLiteral("  (") + texte_dbm(pointerLevel(y, scale), locale) +
           QLatin1Char(')');
}

Extremes captureExtremes(const LevelTable& capture)
{
    Extremes extremes;
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        const int value = levelValue(capture[std::size_t(k)]);
        if (value > extremes.max) {
            extremes.max = value;
            extremes.maxChannel = k;
        }
        // With no channel below kTopLevel, minChannel stays 0.
        if (value < extremes.min) {
            extremes.min = value;
            extremes.minChannel = k;
        }
    }
    return extremes;
}

QString maxCaption(const Extremes& extremes)
{
    return QStringLiteral("Max:") + twoDigits(extremes.max) + QStringLiteral(" - ") +
           channelFrequencyText(extremes.maxChannel) + QStringLiteral("Ghz");
}

QString minCaption(const Extremes& extremes)
{
    return QStringLiteral("Min:") + twoDigits(extremes.min) + QStringLiteral(" - ") +
           channelFrequencyText(extremes.minChannel) + QStringLiteral("Ghz");
}

} // namespace readouts
