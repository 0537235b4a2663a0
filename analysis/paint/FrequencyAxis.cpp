#include "FrequencyAxis.h"

#include "ChannelAxis.h"
#include "ChannelText.h"
#include "PaintStyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace frequency_axis {

void paintGrid(QPainter& painter, const QRect& plot)
{
    painter.save();
    painter.setPen(QColor::fromRgb(paint_style::kGridLine));
    for (const int channel : kLabelledChannels) {
        const int x = int(std::lround(channel_axis::xOf(plot, channel)));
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
    for (const int channel : kLabelledChannels) {
        const int x = int(std::lround(channel_axis::xOf(plot, channel)));
        painter.drawLine(x, strip.top(), x, strip.top() + tick - 1);
        const QString text = channelFrequencyText(channel);
        const int width = metrics.horizontalAdvance(text);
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
