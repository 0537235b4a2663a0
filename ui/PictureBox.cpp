/*
 * Converts between twips of the drawing area and widget pixels: inner adds the border offset after
 * scaling, and toTwips subtracts it before scaling.
 */
#include "PictureBox.h"

#include "Twips.h"

PictureBox::PictureBox(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

QRect PictureBox::inner(double left, double top, double width, double height) const
{
    return twips::rect(left, top, width, height).translated(origin());
}

QPointF PictureBox::toTwips(const QPointF& widgetPos) const
{
    const QPointF p = widgetPos - QPointF(origin());
    return QPointF(twips::fromPx(p.x()), twips::fromPx(p.y()));
}
