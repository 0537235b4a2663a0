#pragma once

#include "Colours.h"

#include <QWidget>

class QPainter;

// A one-pixel line between two points given in twips of its container. It takes no
// mouse input, so moves over it reach the surface below, as with the classic line shape.
class LineControl : public QWidget {
    Q_OBJECT
public:
    enum class Style { Solid, Dotted };

    LineControl(QWidget* container, float x1, float y1, float x2, float y2, colour::Code colour,
                Style style, QPoint origin = QPoint());

    float x1() const { return m_x1; }
    float y1() const { return m_y1; }
    float x2() const { return m_x2; }
    float y2() const { return m_y2; }
    colour::Code lineColour() const { return m_colour; }

    void setEnds(float x1, float y1, float x2, float y2);
    void setY(float y) { setEnds(m_x1, y, m_x2, y); }

    // Draws the part of the line inside `area` with a painter in the container's pixels, for
    // a container that shows the line where the widget itself does not.
    void drawOnto(QPainter& painter, const QRect& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pixelRect() const; // in the container's pixels
    void place();

    float m_x1, m_y1, m_x2, m_y2;
    colour::Code m_colour;
    Style m_style;
    QPoint m_origin; // pixel offset of the container's drawing area
};
