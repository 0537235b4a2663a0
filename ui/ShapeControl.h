#pragma once

#include "Colours.h"

#include <QWidget>

class QPainter;

// A rectangle with a thin border; filled with its fill colour when opaque.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    ShapeControl(QWidget* container, const QRect& pixels, bool opaque,
                 colour::Code fill = colour::kWindowBackground);

    colour::Code fillColor() const { return m_fill; }
    void setFillColor(colour::Code code);

    // Draws the shape at its place with a painter in the container's pixels, for a container
    // that shows the shape where the widget itself does not.
    void drawOnto(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void draw(QPainter& painter) const; // in the shape's own pixels

    bool m_opaque;
    colour::Code m_fill;
};
