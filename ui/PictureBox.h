#pragma once

#include "Twips.h"

#include <QFrame>

// A drawing surface with a sunken border that also holds child controls. Children and
// pointer positions are measured from the inner drawing area, in twips.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QPoint origin() const { return contentsRect().topLeft(); }
    // Pixel rectangle of a child given in twips of the drawing area.
    QRect inner(double left, double top, double width, double height) const;
    QRect inner(const twips::Rect& place) const
    {
        return inner(place.left, place.top, place.width, place.height);
    }
    // Pointer position in twips of the drawing area.
    QPointF toTwips(const QPointF& widgetPos) const;
};
