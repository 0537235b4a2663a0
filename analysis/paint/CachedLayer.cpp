#include "CachedLayer.h"

#include <QPainter>

#include <utility>

bool CachedLayer::update(const QImage& backdrop, const QRect& area, std::vector<qint64> key,
                         const QFont& font, const Draw& draw)
{
    if (!m_image.isNull() && area == m_area && key == m_key)
        return false;
    m_area = area;
    m_key = std::move(key);
    // QImage::copy() of an empty rectangle would give the whole backdrop.
    m_image = area.isEmpty() ? QImage() : backdrop.copy(area);
    if (m_image.isNull())
        return true;
    QPainter painter(&m_image);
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
