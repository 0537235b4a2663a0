#pragma once

#include "Colours.h"

#include <QRectF>
#include <QWidget>

#include <functional>

// One bar of the bar display. Its top and height are kept in twips exactly as set, so the
// bar rules see the values they computed, not pixels. The widget itself is a fixed column
// from under the LED row down to the bars' common bottom that paints, in this order, what
// lies behind it (the display's background and grid), the bar and what lies over it (the
// threshold lines): a bar update changes no widget geometry and no other widget's pixels,
// so an immediate repaint touches this column only. Pointer events above the bar are left
// to the display, as if the column were not there. The template's caption is not drawn: at
// 7 x 13 pixels there is no room for it.
class BarControl : public QWidget {
    Q_OBJECT
public:
    // Paints the container's content inside `area` with a painter in the container's pixels.
    using AreaPainter = std::function<void(QPainter& painter, const QRect& area)>;
    struct Layers {
        AreaPainter behind;  // must cover every pixel of the area
        AreaPainter inFront; // drawn over the bar
    };

    // column: the bar's left, width and vertical room, in twips of the container's drawing
    // area, which starts at `origin` pixels.
    BarControl(QWidget* container, const QRectF& column, QPoint origin, Layers layers);

    const QRectF& column() const { return m_column; }
    float top() const { return m_top; }
    float barHeight() const { return m_height; }
    colour::Code colour() const { return m_colour; }
    // The bar as painted, in the container's pixels.
    QRect barPixels() const { return barRect().translated(pos()); }

    // A change is painted by one of the two below, not by itself.
    void setBarHeight(float height) { setExtent(m_top, height); }
    void setExtent(float top, float height);
    void setColour(colour::Code code);
    // Paints what changed since the bar was last painted now, not at the next paint cycle.
    void repaintNow();
    // Asks for what changed since the bar was last painted at the next paint cycle. Asked
    // during an event that repaints other bars at once, those repaints would paint it.
    void updateChanged();

signals:
    // Pointer moves over the bar: held buttons (1 left, 2 right, 4 middle), shift keys
    // (1 shift, 2 control, 4 alt), position in twips from the bar's top left corner.
    void mouseMoved(int button, int shift, float x, float y);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect barRect() const; // in this widget's pixels; empty when the bar lies outside the column
    bool isOverBar(QPointF pos) const { return barRect().contains(pos.toPoint()); }
    // What differs between the bar as last asked to be painted and the bar now.
    QRect takeChangedArea();
    // One rectangle of the column, in the container's pixels.
    void paintPart(QPainter& painter, const QRect& part, const QRect& bar);

    QRectF m_column;
    QPoint m_origin;
    Layers m_layers;
    float m_top = 0.0f;
    float m_height = 0.0f;
    colour::Code m_colour = colour::kBlue;
    QColor m_paint = colour::toQColor(colour::kBlue);
    QRect m_shownRect; // the bar as last asked to be painted
    colour::Code m_shownColour = colour::kBlue;
    bool m_dragIsDisplays = false; // a press beside the bar: the drag belongs to the display
};
