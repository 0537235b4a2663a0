#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints a side table's cell: its selection, its icon if it has one, and one line of text from
// a cache of laid-out texts. The tables show a few hundred different numbers again and again;
// laying each one out anew at every refresh cost more than everything else the refresh did.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_font; // the font the cached texts were laid out in
};
