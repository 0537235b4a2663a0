/*
 * Paints a cell in layers: background, icon, then one line of text. paint() takes the text from
 * laidOut(), which lays it out on first use and keeps it in a hash for later paints. The cache
 * belongs to one font at a time and is emptied when the font changes or the hash is full.
 */
#include "TextCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// More texts than the tables ever show at once: past that the cache starts over.
inline constexpr qsizetype kMostTexts = 2048;

} // namespace

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    // Fills in the text, icon, font and brushes from the model's index; the option handed in
    // describes only the view's side.
    initStyleOption(&cell, index);
    const QPalette::ColorGroup group =
        (cell.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const bool selected = cell.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(cell.rect, cell.palette.brush(group, QPalette::Highlight));
    else if (cell.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(cell.rect, cell.backgroundBrush);

    // The margins the style gives an item's text.
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
    if (cell.features & QStyleOptionViewItem::HasDecoration) {
        // The icon before the text, no taller than the row.
        const int side = std::min(cell.decorationSize.height(), area.height());
        const QRect icon(area.left(), area.top() + (area.height() - side) / 2, side, side);
        cell.icon.paint(painter, icon, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        area.setLeft(icon.right() + 1 + margin);
    }
    if (cell.text.isEmpty())
        return;
    const QStaticText& text = laidOut(cell.text, cell.font);
    const QSizeF size = text.size();
    // QRect::right() is the last pixel inside, hence the + 1: an area from 4 to 53 puts a text 20
    // wide at 34.
    const qreal x =
        (cell.displayAlignment & Qt::AlignRight) ? area.right() + 1 - size.width() : area.left();
    const qreal y = area.top() + (area.height() - size.height()) / 2;

    // The painter is shared with the cells painted next, so clip, font and pen must not leak out.
    // A text too long is cut at the area's edge, without an ellipsis.
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    painter->setFont(cell.font);
    painter->setPen(
        cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(x, y), text);
    painter->restore();
}

// The reference points into the cache and holds only until the next call, which may clear or grow
// it.
const QStaticText& TextCellDelegate::laidOut(const QString& text, const QFont& font) const
{
    if (font != m_font || m_texts.size() >= kMostTexts) {
        m_texts.clear();
        m_font = font;
    }
    auto found = m_texts.find(text);
    if (found == m_texts.end()) {
        QStaticText laid(text);
        // Without this, a text that looks like markup would be laid out as rich text.
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font);
        found = m_texts.insert(text, laid);
    }
    return *found;
}
