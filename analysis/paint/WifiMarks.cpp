/*
 * Turns the three Wi-Fi bands into pixel marks on a plot. Both painting functions walk the same
 * table from marks() and convert its edges with channel_axis::xOf, so brackets above the plot and
 * dashed lines across it line up. Each saves and restores the painter, leaving the caller's pen as
 * it was.
 */
#include "WifiMarks.h"

#include "Bands.h"
#include "ChannelAxis.h"
#include "ChannelLevels.h"
#include "PaintStyle.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wifi_marks {

namespace {

// The main window's band lines (3360, 3840, 7170 and 7560 twips in its diagram, whose
// channel k lies at 140 + (k - 1) x 137.4 twips) in channel units.
inline constexpr double kBand1Right = 24.4;
// For example (3840 - 140) / 137.4 + 1 = 27.9.
inline constexpr double kBand6Left = 27.9;
inline constexpr double kBand6Right = 52.2;
inline constexpr double kBand11Left = 55.0;
inline constexpr double kPlotLeft = kFirstChannel - 0.5;
inline constexpr double kPlotRight = kLastChannel + 0.5;

// A Wi-Fi band with this number must be in allBands(), as the search result is dereferenced
// directly.
QString wifiName(int number)
{
    const auto& bands = allBands();
    return std::find_if(bands.begin(), bands.end(),
                        [number](const Band& band) {
                            return band.family == BandFamily::Wifi && band.number == number;
                        })
        ->name();
}

bool insidePlot(double edge)
{
    // Strict on both sides, so the outer edges of bands 1 and 11, which are exactly the plot's own
    // limits, get no dashed line.
    return edge > kPlotLeft && edge < kPlotRight;
}

} // namespace

const std::array<Mark, 3>& marks()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::array<Mark, 3> all{
        Mark{wifiName(1), kPlotLeft, kBand1Right},
        Mark{wifiName(6), kBand6Left, kBand6Right},
        Mark{wifiName(11), kBand11Left, kPlotRight},
    };
    return all;
}

void paintCaptions(QPainter& painter, const QRect& plot, const QRect& strip)
{
    painter.save();
    const int bracketY = strip.bottom() - 1;
    const int captionBottom = bracketY - paint_style::kTickLength;
    for (const Mark& mark : marks()) {
        const int left = int(std::lround(channel_axis::xOf(plot, mark.from)));
        // One pixel short of the edge, so a bracket ends just before the column where paintEdges()
        // draws its line.
        const int right = int(std::lround(channel_axis::xOf(plot, mark.to))) - 1;
        painter.setPen(QColor::fromRgb(paint_style::kWifiMark));
        painter.drawLine(left, bracketY, right, bracketY);
        // The ticks run one pixel below the strip, since QRect::bottom() is its last row.
        painter.drawLine(left, bracketY, left, strip.bottom() + 1);
        painter.drawLine(right, bracketY, right, strip.bottom() + 1);
        painter.setPen(QColor::fromRgb(paint_style::kWifiCaption));
        painter.drawText(QRect(left, strip.top(), right - left + 1, captionBottom - strip.top()),
                         Qt::AlignHCenter | Qt::AlignBottom, mark.caption);
    }
    painter.restore();
}

void paintEdges(QPainter& painter, const QRect& plot)
{
    painter.save();
    painter.setPen(QPen(QColor::fromRgb(paint_style::kWifiMark), 1, Qt::DashLine));
    for (const Mark& mark : marks()) {
        for (const double edge : {mark.from, mark.to}) {
            if (!insidePlot(edge))
                continue;
            const int x = int(std::lround(channel_axis::xOf(plot, edge)));
            painter.drawLine(x, plot.top(), x, plot.bottom());
        }
    }
    painter.restore();
}

} // namespace wifi_marks
