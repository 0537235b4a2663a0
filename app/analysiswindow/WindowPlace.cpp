#include "WindowPlace.h"

#include <QWidget>

#include <algorithm>

namespace {

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Moves the span [start, start + length) inside [low, high], which is long enough for it.
int clampedStart(int start, int length, int low, int high)
{
    return int(std::clamp<qint64>(start, low, qint64(high) - length + 1));
}

} // namespace

std::optional<WindowPlace> readWindowPlace(const QByteArray& saved)
{
    // Restored into a widget inside another, which is no window: Qt reads and checks the
    // bytes as it would for a window, and nothing native is made.
    QWidget window;
    QWidget reader(&window);
    if (!reader.restoreGeometry(saved))
        return std::nullopt;
    return WindowPlace{reader.geometry(), reader.isMaximized(), reader.isFullScreen()};
}

QRect fitOnScreens(const QRect& rect, const QList<QRect>& availableAreas)
{
    if (availableAreas.isEmpty())
        return rect;
    const QRect* area = &availableAreas.front();
    qint64 most = 0;
    for (const QRect& candidate : availableAreas) {
        if (const qint64 shared = overlap(rect, candidate); shared > most) {
            most = shared;
            area = &candidate;
        }
    }
    const QSize size = rect.size().expandedTo(QSize(1, 1)).boundedTo(area->size());
    return QRect(QPoint(clampedStart(rect.x(), size.width(), area->left(), area->right()),
                        clampedStart(rect.y(), size.height(), area->top(), area->bottom())),
                 size);
}
