/*
 * Writes clock times beside the waterfall. paintLabels() drives the rest: labelHeights() picks the
 * heights, labelTime() asks the waterfall for the time at each, and paintLabel() draws the tick
 * and the text where labelArea() puts them. Line heights come from the painter's current font, so
 * the caller sets it beforehand, and labelWidth() needs the metrics of that same font.
 */
#include "TimeAxis.h"

#include "PaintStyle.h"
#include "TimeFormat.h"
#include "WaterfallImage.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace time_axis {

namespace {

inline constexpr int kLinesBetweenLabels = 4;

} // namespace

QString clockText(qint64 timeMs)
{
    // Read once, at the first call; a later change of the default locale does not reach it.
    static const QString format = timeFormatWithSeconds(QLocale());
    return QDateTime::fromMSecsSinceEpoch(timeMs).time().toString(format);
}

void paintTitle(QPainter& painter, const QRect& plot, const QRect& strip)
{
    painter.save();
    const int lineHeight = painter.fontMetrics().height();
    painter.setPen(QColor::fromRgb(paint_style::kText));
    painter.drawText(QRect(strip.left(), plot.top() - lineHeight - 2, strip.width(), lineHeight),
                     Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Heure"));
    painter.restore();
}

std::vector<int> labelHeights(int plotHeight, int lineHeight)
{
    std::vector<int> heights;
    // A label is kept while the half line below its height still fits: 100 pixels with 15-pixel
    // lines give 0 and 60, as 120 is past the end. The step needs a line height above 0.
    for (int y = 0; y + lineHeight / 2 <= plotHeight; y += kLinesBetweenLabels * lineHeight)
        heights.push_back(y);
    return heights;
}

// Scales plot heights to image rows: at height 60 of a 600-pixel plot over a 300-row image, row 30
// is read.
std::optional<qint64> labelTime(const QRect& plot, int y, const WaterfallImage& waterfall)
{
    if (plot.height() <= 0)
        return std::nullopt;
    // The image's own row at that height, so a stretched image reads the right one.
    return waterfall.timeAt(y * waterfall.size().height() / plot.height());
}

QRect labelArea(const QRect& plot, const QRect& strip, int y, int lineHeight)
{
    // The top label hangs below the top row, the others are centred on their row.
    const int top = plot.top() + (y == 0 ? 0 : y - lineHeight / 2);
    return QRect(strip.left(), top, strip.width(), lineHeight);
}

void paintLabel(QPainter& painter, const QRect& plot, const QRect& strip, int y, qint64 timeMs)
{
    painter.save();
    const int lineHeight = painter.fontMetrics().height();
    const int tick = paint_style::kTickLength;
    const int atY = plot.top() + y;
    painter.setPen(QColor::fromRgb(paint_style::kText));
    painter.drawLine(plot.left() - tick, atY, plot.left() - 1, atY);
    // The text stops 2 pixels short of the tick, the same allowance labelWidth() adds.
    painter.drawText(labelArea(plot, strip, y, lineHeight).adjusted(0, 0, -tick - 2, 0),
                     Qt::AlignRight | Qt::AlignVCenter, clockText(timeMs));
    painter.restore();
}

void paintLabels(QPainter& painter, const QRect& plot, const QRect& strip,
                 const WaterfallImage& waterfall)
{
    for (const int y : labelHeights(plot.height(), painter.fontMetrics().height())) {
        if (const std::optional<qint64> time = labelTime(plot, y, waterfall))
            paintLabel(painter, plot, strip, y, *time);
    }
}

int labelWidth(const QFontMetrics& metrics)
{
    return paint_style::kTickLength + 2 +
           std::max(metrics.horizontalAdvance(clockText(0)),
                    metrics.horizontalAdvance(QStringLiteral("Heure")));
}

} // namespace time_axis
