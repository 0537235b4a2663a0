/*
 * Paints a one-line title in a band, with bandHeight() and paint() both measuring by titleFont()
 * so that the band fits the text.
 */
#include "PictureTitle.h"

#include "PaintStyle.h"

#include <QFontMetrics>
#include <QPainter>

namespace picture_title {

namespace {

inline constexpr int kMargin = 4; // pixels above and below the text, and at its sides

QFont titleFont()
{
    QFont font;
    font.setPixelSize(paint_style::kFontPixels);
    font.setBold(true);
    return font;
}

} // namespace

int bandHeight()
{
    return QFontMetrics(titleFont()).height() + 2 * kMargin;
}

void paint(QPainter& painter, const QRect& band, const QString& title)
{
    painter.save();
    const QFont font = titleFont();
    painter.setFont(font);
    painter.fillRect(band, QColor::fromRgb(paint_style::kGround));
    painter.setPen(QColor::fromRgb(paint_style::kText));
    // Only the sides are inset: the text is centred vertically, and bandHeight() already counts
    // the margin above and below.
    const QRect text = band.adjusted(kMargin, 0, -kMargin, 0);
    painter.drawText(text, Qt::AlignCenter,
                     QFontMetrics(font).elidedText(title, Qt::ElideMiddle, text.width()));
    painter.restore();
}

} // namespace picture_title
