#pragma once

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class QPainter;

// What lies behind the bars, the display's background and grid, rendered once into an image
// that the display and its bars copy from until it is invalidated. Each bar copies from a
// strip of its own column, whose rows lie next to each other in memory: reading them is
// several times faster than picking a few pixels out of every row of the wide image.
class BarBackdrop {
public:
    // Renders the whole backdrop, in the display's pixels and pixel ratio.
    using Render = std::function<QImage()>;

    explicit BarBackdrop(Render render);

    // Rendered again when next needed.
    void invalidate();
    // Copies `area` onto a painter set to the display's pixels.
    void copy(QPainter& painter, const QRect& area);
    // The same for an area inside the column of bar `bar` (which keeps its column), from
    // that column's strip.
    void copyFromStrip(int bar, const QRect& column, QPainter& painter, const QRect& area);

private:
    const QImage& whole();

    Render m_render;
    QImage m_whole;               // null until needed
    std::vector<QImage> m_strips; // by bar; null until needed
};
