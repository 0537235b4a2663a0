/*
 * Paints the waterfall's colours as a bar of stacked bands with text beside it. bandTop() places
 * both the bands and their labels, so a label stays centred on its level's band. width() adds up
 * the same gaps and bar width that paint() uses, and tells the caller how wide the area has to be.
 */
#include "LevelLegend.h"

#include "DbmText.h"
#include "LevelColours.h"
#include "PaintStyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace level_legend {

namespace {

using level_colours::kMapBottomLevel;
using level_colours::kMapTopLevel;

inline constexpr int kLabelStep = 5; // labels at levels 1, 6, ... 31
inline constexpr int kGap = 6;       // pixels before and after the bar
inline constexpr int kLevelCount = kMapTopLevel - kMapBottomLevel + 1;

// Whole dBm: the levels are not calibrated, decimals would promise a precision they lack.
QString labelText(int level)
{
    return QStringLiteral("%1 (%2 dBm)").arg(level).arg(std::lround(levelDbm(level)));
}

// Top edge of a level's band in a bar of `height` pixels, level 31 at the top.
int bandTop(int level, int height)
{
    // Multiplying first keeps rounding errors from adding up. With 100 pixels, levels 31, 30 and
    // 29 start at 0, 3 and 6 and level 26 at 16; level 0, which has no band, gives 100, where the
    // band of level 1 ends.
    return (kMapTopLevel - level) * height / kLevelCount;
}

} // namespace

QString toolTip()
{
    return QStringLiteral(
        "Niveaux 1 à 31 tels que le module radio les donne. Ils ne sont pas étalonnés : les "
        "dBm, tirés de -(30 + 3,056 × (31 - niveau)), sont une indication, pas une mesure.");
}

void paint(QPainter& painter, const QRect& area)
{
    painter.save();
    const int lineHeight = painter.fontMetrics().height();
    const int barLeft = area.left() + kGap;
    const int height = area.height();
    for (int level = kMapBottomLevel; level <= kMapTopLevel; ++level) {
        const int top = bandTop(level, height);
        painter.fillRect(QRect(barLeft, area.top() + top, paint_style::kLegendBarWidth,
                               bandTop(level - 1, height) - top),
                         QColor::fromRgb(level_colours::ofLevel(level)));
    }
    painter.setPen(QColor::fromRgb(paint_style::kText));
    const int labelLeft = barLeft + paint_style::kLegendBarWidth + kGap;
    for (int level = kMapBottomLevel; level <= kMapTopLevel; level += kLabelStep) {
        const int middle = area.top() + (bandTop(level, height) + bandTop(level - 1, height)) / 2;
        painter.drawText(
            QRect(labelLeft, middle - lineHeight / 2, area.right() - labelLeft + 1, lineHeight),
            Qt::AlignLeft | Qt::AlignVCenter, labelText(level));
    }
    // The title lies outside the area: the caller keeps a line's height and 2 pixels free above
    // it.
    painter.drawText(QRect(area.left(), area.top() - lineHeight - 2, area.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Niveau (dBm)"));
    painter.restore();
}

int width(const QFontMetrics& metrics)
{
    // The title starts at the area's left but the labels start after the bar, so the bar and gaps
    // come off the title's width before the two are compared.
    return kGap + paint_style::kLegendBarWidth + kGap +
           std::max(metrics.horizontalAdvance(labelText(kMapBottomLevel)),
                    metrics.horizontalAdvance(QStringLiteral("Niveau (dBm)")) - 2 * kGap -
                        paint_style::kLegendBarWidth);
}

} // namespace level_legend
