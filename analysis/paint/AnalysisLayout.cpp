/*
 * Computes the picture's rectangles from the outer rectangle and the font's metrics. Columns are
 * settled first, then heights: the captions are placed from the top, the keys and frequency labels
 * from the bottom, and the two plots share what remains.
 */
#include "AnalysisLayout.h"

#include "FrequencyAxis.h"
#include "LevelAxis.h"
#include "LevelLegend.h"
#include "PaintStyle.h"
#include "TimeAxis.h"

#include <QFontMetrics>

#include <algorithm>

namespace {

inline constexpr int kTracesPercent = 38; // of the height the two plots share

// Gives a column its vertical extent; a negative height becomes an empty rectangle.
QRect rows(const QRect& columns, int top, int height)
{
    return QRect(columns.left(), top, columns.width(), std::max(0, height));
}

} // namespace

AnalysisLayout AnalysisLayout::of(const QRect& rect, const QFontMetrics& metrics)
{
    const int line = metrics.height();
    const int margin = line / 2;
    const int leftWidth =
        std::max(time_axis::labelWidth(metrics), level_axis::labelWidth(metrics)) + margin;
    const int rightWidth =
        std::max(level_legend::width(metrics), level_axis::labelWidth(metrics)) + margin;
    // These three carry only a left edge and a width; rows() supplies top and height later.
    // leftWidth and rightWidth include the outer margin, which is taken off again here.
    const QRect left(rect.left() + margin, 0, leftWidth - margin, 0);
    const QRect plot(rect.left() + leftWidth, 0, std::max(0, rect.width() - leftWidth - rightWidth),
                     0);
    const QRect right(plot.left() + plot.width(), 0, rightWidth - margin, 0);

    const int captionsTop = rect.top() + margin;
    const int captionsHeight = line + paint_style::kTickLength + 2;
    const int waterfallTop = captionsTop + captionsHeight;
    // Uses top plus height because QRect::bottom() is one pixel less.
    const int keysTop = rect.top() + rect.height() - margin - line;
    const int frequencyTop = keysTop - frequency_axis::stripHeight(metrics);
    const int gap = 2 * line; // room for the traces' axis titles
    // A picture too low for its labels leaves nothing to share, and both plots get height 0.
    const int shared = std::max(0, frequencyTop - waterfallTop - gap);
    const int tracesHeight = shared * kTracesPercent / 100;
    // The waterfall takes the remainder, so rounding loses no pixel: 501 shared gives 190 to the
    // traces and 311 here.
    const int waterfallHeight = shared - tracesHeight;
    const int tracesTop = waterfallTop + waterfallHeight + gap;

    AnalysisLayout layout;
    layout.whole = rect;
    layout.wifiCaptions = rows(plot, captionsTop, captionsHeight);
    layout.waterfall = rows(plot, waterfallTop, waterfallHeight);
    layout.timeLabels = rows(left, waterfallTop, waterfallHeight);
    layout.legend = rows(right, waterfallTop, waterfallHeight);
    layout.traces = rows(plot, tracesTop, tracesHeight);
    layout.levelLabels = rows(left, tracesTop, tracesHeight);
    layout.dbmLabels = rows(right, tracesTop, tracesHeight);
    layout.frequencyLabels = rows(plot, frequencyTop, frequency_axis::stripHeight(metrics));
    // The keys may need more than the plot's width on a narrow picture.
    layout.traceKeys = QRect(left.left(), keysTop, rect.width() - 2 * margin, line);
    return layout;
}

AnalysisLayout AnalysisLayout::translated(QPoint offset) const
{
    AnalysisLayout moved = *this;
    // A rectangle added to the struct must be listed here too, or it stays behind when the picture
    // is painted at an offset.
    for (QRect* part : {&moved.whole, &moved.wifiCaptions, &moved.waterfall, &moved.timeLabels,
                        &moved.legend, &moved.traces, &moved.levelLabels, &moved.dbmLabels,
                        &moved.frequencyLabels, &moved.traceKeys})
        part->translate(offset);
    return moved;
}
