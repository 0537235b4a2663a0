#include "ChannelAxis.h"

#include "ChannelLevels.h"

namespace channel_axis {

int columnStart(int plotWidth, int channel)
{
    return int(qint64(channel - kFirstChannel) * plotWidth / kLastChannel);
}

std::optional<int> channelAt(const QRect& plot, int x)
{
    const int offset = x - plot.left();
    if (plot.width() <= 0 || offset < 0 || offset >= plot.width())
        return std::nullopt;
    // The channel k with columnStart(k) <= offset < columnStart(k + 1), in whole numbers.
    return int((qint64(kLastChannel) * (offset + 1) + plot.width() - 1) / plot.width());
}

double xOf(const QRect& plot, double channel)
{
    return plot.left() + (channel - 0.5) * plot.width() / kLastChannel;
}

int pixelOf(const QRect& plot, int channel)
{
    const int start = columnStart(plot.width(), channel);
    const int end = columnStart(plot.width(), channel + 1);
    // A plot narrower than 80 pixels leaves some columns empty.
    return plot.left() + (end > start ? (start + end - 1) / 2 : start);
}

} // namespace channel_axis
