#pragma once

#include <QList>
#include <QString>

#include <optional>

class QPainter;
class QRect;
class WaterfallImage;

// A stretch of time an alert held, to be marked on the waterfall with its rule.
struct AlertMark {
    QString rule;
    qint64 startMs = 0;
    std::optional<qint64> endMs; // none while it holds
};

// Alerts on the waterfall, so that what fired is found at its time on screen and in the PNG
// export alike: a bar down the waterfall's left edge, beside the clock, over the rows the alert
// held; a dashed line across at the row it started, and its rule in a box under that line.
namespace alert_marks {

// The rows from the top down to the one whose slice of time holds this time: the bottom edge
// of that row, 0 above the newest row, filledRows() at or below the oldest.
int rowsFrom(const WaterfallImage& waterfall, qint64 timeMs);

void paint(QPainter& painter, const QRect& plot, const WaterfallImage& waterfall,
           const QList<AlertMark>& marks);

} // namespace alert_marks
