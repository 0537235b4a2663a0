/*
 * Keeps one rendered image of the backdrop and cuts a strip per bar from it on first use. copy
 * reads the wide image, copyFromStrip the bar's strip, and both paint through blit. invalidate
 * empties both caches together, since strips cut from an old image would show outdated pixels.
 */
#include "BarBackdrop.h"

#include <QPainter>

#include <utility>

namespace {

// `image` holds the display's pixels from `imageOrigin` on.
void blit(QPainter& painter, const QImage& image, QPoint imageOrigin, const QRect& area)
{
    // The area is in display pixels, the source rectangle in image pixels: at ratio 2, an area 10
    // pixels right of imageOrigin starts at image pixel 20.
    const qreal ratio = image.devicePixelRatio();
    painter.drawImage(
        QPointF(area.topLeft()), image,
        QRectF(QPointF(area.topLeft() - imageOrigin) * ratio, QSizeF(area.size()) * ratio));
}

} // namespace

BarBackdrop::BarBackdrop(Render render) : m_render(std::move(render)) {}

void BarBackdrop::invalidate()
{
    m_whole = QImage();
    m_strips.clear();
}

const QImage& BarBackdrop::whole()
{
    if (m_whole.isNull())
        m_whole = m_render();
    return m_whole;
}

void BarBackdrop::copy(QPainter& painter, const QRect& area)
{
    blit(painter, whole(), QPoint(0, 0), area);
}

void BarBackdrop::copyFromStrip(int bar, const QRect& column, QPainter& painter, const QRect& area)
{
    Q_ASSERT(bar >= 0);
    if (size_t(bar) >= m_strips.size())
        m_strips.resize(size_t(bar) + 1);
    QImage& strip = m_strips[size_t(bar)];
    if (strip.isNull()) {
        const QImage& source = whole();
        const qreal ratio = source.devicePixelRatio();
        strip = source.copy(QRectF(QPointF(column.topLeft()) * ratio, QSizeF(column.size()) * ratio)
                                .toAlignedRect());
        strip.setDevicePixelRatio(ratio);
    }
    blit(painter, strip, column.topLeft(), area);
}
