/*
 * Keeps one rectangle of the picture as an image: update() copies the backdrop's part and draws
 * over it when the area or the key differs, and paint() then copies that image out.
 */
#include "CachedLayer.h"

#include <QPainter>

#include <utility>

bool CachedLayer::update(const QImage& backdrop, const QRect& area, std::vector<qint64> key,
                         const QFont& font, const Draw& draw)
{
    // Neither the font nor the backdrop is compared, so a change in either needs invalidate() or
    // another key.
    if (!m_image.isNull() && area == m_area && key == m_key)
        return false;
    m_key = std::move(key);
    if (area.isEmpty()) {
        m_area = area;
        m_image = QImage();
        return true;
    }
    QPainter painter;
    if (m_image.size() == area.size() && m_image.format() == backdrop.format()) {
        // The same image again: its paint engine is kept, where a new image makes a new one.
        painter.begin(&m_image);
        // Source mode overwrites the old pixels, so none of the last drawing shows through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), backdrop, area);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        m_image = backdrop.copy(area);
        painter.begin(&m_image);
    }
    m_area = area;
    painter.setFont(font);
    painter.translate(-area.topLeft());
    draw(painter);
    return true;
}

void CachedLayer::paint(QPainter& painter, QPoint offset) const
{
    if (!m_image.isNull())
        painter.drawImage(m_area.topLeft() + offset, m_image);
}
