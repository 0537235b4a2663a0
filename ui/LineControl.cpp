/*
 * Draws a line as a widget whose geometry is the line's own pixel rectangle. Changing the ends
 * recomputes that geometry through place(), and painting goes through drawOnto, which works in
 * container pixels for both the widget and an outside painter.
 */
#include "LineControl.h"

#include "Twips.h"

#include <QPaintEvent>
#include <QPainter>

LineControl::LineControl(QWidget* container, float x1, float y1, float x2, float y2,
                         colour::Code colour, Style style, QPoint origin)
    : QWidget(container), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_colour(colour), m_style(style),
      m_origin(origin)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void LineControl::setEnds(float x1, float y1, float x2, float y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

QRect LineControl::pixelRect() const
{
    const int left = twips::toPx(qMin(m_x1, m_x2));
    const int top = twips::toPx(qMin(m_y1, m_y2));
    const int right = twips::toPx(qMax(m_x1, m_x2));
    const int bottom = twips::toPx(qMax(m_y1, m_y2));
    // The ends may come in either order. A QRect built from two points includes both, so a level
    // line is still one pixel high: x from 0 to 150 twips covers pixels 0 to 10.
    return QRect(QPoint(left, top) + m_origin, QPoint(right, bottom) + m_origin);
}

void LineControl::place()
{
    setGeometry(pixelRect());
}

void LineControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Undoes the widget's offset, so that drawOnto can use container coordinates; the exposed area
    // is shifted to match.
    painter.translate(-pos());
    drawOnto(painter, event->rect().translated(pos()));
}

void LineControl::drawOnto(QPainter& painter, const QRect& area) const
{
    const QRect line = pixelRect();
    const QRect exposed = line & area;
    if (exposed.isEmpty())
        return;
    const QColor colour = colour::toQColor(m_colour);
    const bool horizontal = line.width() >= line.height();
    const int step = m_style == Style::Dotted ? 2 : 1;
    // Only the dots inside the exposed part: a small repaint across a long line stays cheap.
    // Dots count from the line's start, whoever draws it.
    const int start = horizontal ? line.left() : line.top();
    const int from = horizontal ? exposed.left() : exposed.top();
    const int to = horizontal ? exposed.right() : exposed.bottom();
    // Starts at the first dot at or after `from`. With start 10, step 2 and from 13, the remainder
    // is 1 and i begins at 14; with from 12 the outer modulo turns a full step into 0 and i stays
    // 12.
    for (int i = from + (step - (from - start) % step) % step; i <= to; i += step) {
        if (horizontal)
            painter.fillRect(i, exposed.top(), 1, exposed.height(), colour);
        else
            painter.fillRect(exposed.left(), i, exposed.width(), 1, colour);
    }
}
