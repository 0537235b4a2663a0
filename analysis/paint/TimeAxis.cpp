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

// Labels stand this many text lines apart, the first at the top row.
inline constexpr int kLinesBetweenLabels = 4;

} // namespace

QString clockText(qint64 timeMs)
{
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

void paintLabels(QPainter& painter, const QRect& plot, const QRect& strip,
                 const WaterfallImage& waterfall)
{
    const int imageRows = waterfall.size().height();
    if (imageRows <= 0 || plot.height() <= 0)
        return;
    painter.save();
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    const int tick = paint_style::kTickLength;
    const int textRight = strip.right() - tick - 2;
    painter.setPen(QColor::fromRgb(paint_style::kText));
    // Drawn at a baseline, not in a box: laying out a box costs more than the rest of a
    // live repaint's text.
    const int step = kLinesBetweenLabels * lineHeight;
    for (int y = 0; y + lineHeight / 2 <= plot.height(); y += step) {
        // The rows' times come from the image's own rows, so a stretched image reads its
        // rows at the matching heights.
        const std::optional<qint64> time = waterfall.timeAt(y * imageRows / plot.height());
        if (!time)
            break; // the rows below are empty too
        const int atY = plot.top() + y;
        painter.drawLine(plot.left() - tick, atY, plot.left() - 1, atY);
        const QString text = clockText(*time);
        // The top label hangs below the top row, the others are centred on their row.
        const int textTop = y == 0 ? atY : atY - lineHeight / 2;
        painter.drawText(
            QPoint(textRight - metrics.horizontalAdvance(text), textTop + metrics.ascent()), text);
    }
    painter.restore();
}

int labelWidth(const QFontMetrics& metrics)
{
    return paint_style::kTickLength + 2 +
           std::max(metrics.horizontalAdvance(clockText(0)),
                    metrics.horizontalAdvance(QStringLiteral("Heure")));
}

} // namespace time_axis
