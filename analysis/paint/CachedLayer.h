#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

#include <functional>
#include <vector>

class QFont;
class QPainter;

// A part of the picture kept as an image over the backdrop's same part, drawn again only
// when what it shows changes (its key): a live repaint copies it instead of drawing text or
// long traces anew.
class CachedLayer {
public:
    // Draws in the picture's coordinates.
    using Draw = std::function<void(QPainter&)>;

    // Drawn again over `backdrop` when the area or the key changed since the last time, or
    // after invalidate(); whether it was.
    bool update(const QImage& backdrop, const QRect& area, std::vector<qint64> key,
                const QFont& font, const Draw& draw);
    void invalidate() { m_image = QImage(); }

    // Copies the layer to its area, moved by `offset`.
    void paint(QPainter& painter, QPoint offset) const;

private:
    QImage m_image;
    QRect m_area;
    std::vector<qint64> m_key;
};
