#include "AlertMarks.h"

#include "PaintStyle.h"
#include "WaterfallImage.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace alert_marks {

namespace {

// Pixels inside the box around a rule's text, and between the box and the line above it.
inline constexpr int kBoxPadding = 2;
inline constexpr int kBoxGap = 2;

// Where a mark lies on the plot, in pixels.
struct Placed {
    int top = 0;    // of its bar: where it ended, or the newest row
    int bottom = 0; // of its bar: where it started
    bool startShown = false;
    const AlertMark* mark = nullptr;
};

std::optional<Placed> place(const QRect& plot, const WaterfallImage& waterfall,
                            const AlertMark& mark)
{
    const int rows = waterfall.size().height();
    const int filled = waterfall.filledRows();
    const bool full = filled == rows;
    const qint64 oldest = waterfall.timeAt(filled - 1).value_or(0);
    if (mark.endMs && full && *mark.endMs < oldest)
        return std::nullopt; // scrolled out below
    const auto yOf = [&](int edge) { return plot.top() + edge * plot.height() / rows; };
    // The bar takes in the row where the alert ended.
    const int endEdge = mark.endMs ? std::max(0, rowsFrom(waterfall, *mark.endMs) - 1) : 0;
    const int startEdge = rowsFrom(waterfall, mark.startMs);
    // At or below the oldest row of a full waterfall, the start may lie further down.
    const bool startShown = startEdge < filled || !full;
    return Placed{yOf(endEdge), yOf(startEdge), startShown, &mark};
}

void paintBar(QPainter& painter, const QRect& plot, const Placed& placed)
{
    const int height = std::max(placed.bottom - placed.top, 2); // one that only started
    const QRect bar(plot.left(), placed.bottom - height, paint_style::kAlertBarWidth, height);
    painter.fillRect(bar, QColor::fromRgb(paint_style::kAlertMark));
    painter.fillRect(QRect(bar.right() + 1, bar.top(), 1, bar.height()),
                     QColor::fromRgb(paint_style::kAlertEdge));
}

void paintStartLine(QPainter& painter, const QRect& plot, int y)
{
    // Orange dashes over a dark line: seen on the waterfall's darkest and lightest colours.
    painter.setPen(QColor::fromRgb(paint_style::kAlertEdge));
    painter.drawLine(plot.left(), y, plot.right(), y);
    painter.setPen(QPen(QColor::fromRgb(paint_style::kAlertMark), 1, Qt::DashLine));
    painter.drawLine(plot.left(), y, plot.right(), y);
}

// Returns the box's bottom.
int paintCaption(QPainter& painter, const QRect& plot, const QString& rule, int top)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(plot.left() + paint_style::kAlertBarWidth + kBoxGap, top,
                    metrics.horizontalAdvance(rule) + 2 * kBoxPadding + 1,
                    metrics.height() + 2 * kBoxPadding);
    painter.setPen(QColor::fromRgb(paint_style::kAlertMark));
    painter.setBrush(QColor::fromRgb(paint_style::kGround));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(QColor::fromRgb(paint_style::kText));
    painter.drawText(box, Qt::AlignCenter, rule);
    return box.bottom();
}

} // namespace

int rowsFrom(const WaterfallImage& waterfall, qint64 timeMs)
{
    // The rows' times fall from the top row down; a row holds the times up to its slice's end.
    const double sliceMs = waterfall.sliceMs();
    int low = 0;
    int high = waterfall.filledRows();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (double(waterfall.timeAt(middle).value_or(0)) + sliceMs > double(timeMs))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void paint(QPainter& painter, const QRect& plot, const WaterfallImage& waterfall,
           const QList<AlertMark>& marks)
{
    if (marks.isEmpty() || waterfall.filledRows() == 0 || plot.isEmpty())
        return;
    QList<Placed> placed;
    for (const AlertMark& mark : marks) {
        if (const std::optional<Placed> where = place(plot, waterfall, mark))
            placed.append(*where);
    }
    // Captions from the top down, each pushed below the one before when they would overlap.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.bottom < b.bottom; });
    painter.save();
    painter.setClipRect(plot, Qt::IntersectClip);
    for (const Placed& where : placed)
        paintBar(painter, plot, where);
    for (const Placed& where : placed) {
        if (where.startShown)
            paintStartLine(painter, plot, where.bottom);
    }
    int captionsBottom = INT_MIN;
    for (const Placed& where : placed) {
        if (where.startShown)
            captionsBottom = paintCaption(painter, plot, where.mark->rule,
                                          std::max(where.bottom + kBoxGap, captionsBottom + 1));
    }
    painter.restore();
}

} // namespace alert_marks
