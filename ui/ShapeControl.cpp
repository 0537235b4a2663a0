/*
 * Draws a bordered rectangle, filled if opaque, through one routine shared by the widget's paint
 * event and drawOnto.
 */
#include "ShapeControl.h"

#include <QPainter>

ShapeControl::ShapeControl(QWidget* container, const QRect& pixels, bool opaque, colour::Code fill)
    : QWidget(container), m_opaque(opaque), m_fill(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pixels);
}

void ShapeControl::setFillColor(colour::Code code)
{
    if (code == m_fill)
        return;
    m_fill = code;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter);
}

void ShapeControl::drawOnto(QPainter& painter) const
{
    painter.save();
    painter.translate(pos());
    draw(painter);
    painter.restore();
}

void ShapeControl::draw(QPainter& painter) const
{
    // drawRect with a one-pixel pen covers one pixel more than the given width and height, so
    // without this the right and bottom borders would fall outside the widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    if (m_opaque)
        painter.fillRect(box, colour::toQColor(m_fill));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(box);
}
