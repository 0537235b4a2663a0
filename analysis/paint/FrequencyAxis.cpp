/*
 * Draws the channel scale in two passes: grid lines inside the plot, then ticks, labels and the
 * title in a strip below it. Both take x from channel_axis::pixelOf(), so the ticks continue the
 * grid lines. The strip's height comes from stripHeight(), which has to be given the metrics of
 * the font that paints.
 */
#include "FrequencyAxis.h"

#include "ChannelAxis.h"
#include "ChannelLevels.h"
#include "ChannelText.h"
#include "PaintStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace frequency_axis {

namespace {

// Every labelled channel, every second or every fourth (1, 40 and 80), whichever keeps the
// labels apart on a narrow plot.
int labelSpread(const QRect& plot, const QFontMetrics& metrics)
{
    const double closest = channel_axis::xOf(plot, 20) - channel_axis::xOf(plot, 10);
    const int room =
        metrics.horizontalAdvance(channelFrequencyText(kLastChannel) + QLatin1Char(' '));
    // The nine channels make eight steps, so a spread of 1, 2 or 4 ends on channel 80; 2 gives 1,
    // 20, 40, 60 and 80. When neither 1 nor 2 leaves room, 4 is taken without a further check.
    for (const int spread : {1, 2}) {
        if (spread * closest >= room)
            return spread;
    }
    return 4;
}

} // namespace

void paintGrid(QPainter& painter, const QRect& plot)
{
    painter.save();
    painter.setPen(QColor::fromRgb(paint_style::kGridLine));
    for (const int channel : kLabelledChannels) {
        const int x = channel_axis::pixelOf(plot, channel);
        // Stops a pixel short at both ends, off the rows where level_axis::paintGrid() draws the
        // plot's frame.
        painter.drawLine(x, plot.top() + 1, x, plot.bottom() - 1);
    }
    painter.restore();
}

void paintLabels(QPainter& painter, const QRect& plot, const QRect& strip)
{
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    const int tick = paint_style::kTickLength;
    painter.setPen(QColor::fromRgb(paint_style::kText));
    const int spread = labelSpread(plot, metrics);
    for (std::size_t i = 0; i < kLabelledChannels.size(); i += std::size_t(spread)) {
        const int channel = kLabelledChannels[i];
        const int x = channel_axis::pixelOf(plot, channel);
        painter.drawLine(x, strip.top(), x, strip.top() + tick - 1);
        const QString text = channelFrequencyText(channel);
        const int width = metrics.horizontalAdvance(text);
        // The box spans the text's width on both sides of x, which centres the label on its tick.
        painter.drawText(QRect(x - width, strip.top() + tick, 2 * width, lineHeight),
                         Qt::AlignCenter, text);
    }
    painter.drawText(QRect(plot.left(), strip.top() + tick + lineHeight, plot.width(), lineHeight),
                     Qt::AlignCenter, QStringLiteral("Fréquence (GHz)"));
    painter.restore();
}

int stripHeight(const QFontMetrics& metrics)
{
    return paint_style::kTickLength + 2 * metrics.height();
}

} // namespace frequency_axis
