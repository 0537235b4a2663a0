#include "BarControl.h"

#include "BarMouseCodes.h"
#include "Twips.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

BarControl::BarControl(QWidget* container, const QRectF& column, QPoint origin,
                       BackdropPainter backdrop)
    : QWidget(container), m_column(column), m_origin(origin), m_backdrop(std::move(backdrop))
{
    setAttribute(Qt::WA_OpaquePaintEvent); // backdrop and bar cover every pixel
    setMouseTracking(true);
    setGeometry(twips::rect(column.left(), column.top(), column.width(), column.height())
                    .translated(origin));
    m_shownRect = barRect();
}

QRect BarControl::barRect() const
{
    const QPoint columnTop = geometry().topLeft() - m_origin;
    const int top = twips::toPx(m_top) - columnTop.y();
    const int bottom = twips::toPx(m_top + m_height) - columnTop.y();
    return QRect(0, top, width(), qMax(1, bottom - top)).intersected(rect());
}

void BarControl::setExtent(float top, float height)
{
    m_top = top;
    m_height = height;
    queueUpdate();
}

void BarControl::setColour(colour::Code code)
{
    if (code == m_colour)
        return;
    m_colour = code;
    m_paint = colour::toQColor(code);
    queueUpdate();
}

// Not update(): the next immediate repaint of any bar would then paint this one too.
void BarControl::queueUpdate()
{
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updateQueued = false;
            const QRegion changed = takeChangedRegion();
            if (!changed.isEmpty())
                update(changed);
        },
        Qt::QueuedConnection);
}

QRegion BarControl::takeChangedRegion()
{
    const QRect now = barRect();
    const QRegion changed = m_shownColour == m_colour ? QRegion(m_shownRect).xored(now)
                                                      : QRegion(m_shownRect).united(now);
    m_shownRect = now;
    m_shownColour = m_colour;
    return changed;
}

void BarControl::repaintNow()
{
    const QRegion changed = takeChangedRegion();
    if (!changed.isEmpty())
        repaint(changed);
}

void BarControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // One rectangle at a time: a clip of several sends every copy down a slow path.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        if (m_backdrop)
            m_backdrop(painter, geometry());
        painter.fillRect(barRect(), m_paint);
    }
}

bool BarControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!isOverBar(help->pos())) {
            event->ignore(); // the display's, like any other move beside the bar
            return false;
        }
        if (!toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), toolTip(), this, barRect());
        return true;
    }
    return QWidget::event(event);
}

void BarControl::mousePressEvent(QMouseEvent* event)
{
    m_dragIsDisplays = !isOverBar(event->position());
    event->ignore();
}

void BarControl::mouseMoveEvent(QMouseEvent* event)
{
    // A drag belongs to where its press was; a plain move to what lies under the pointer.
    const bool dragging = event->buttons() != Qt::NoButton;
    if (dragging ? m_dragIsDisplays : !isOverBar(event->position())) {
        event->ignore(); // reaches the display at the same place
        return;
    }
    const QPointF inBar = event->position() - QPointF(barRect().topLeft());
    emit mouseMoved(bars::heldButtonsCode(event->buttons()), bars::shiftCode(event->modifiers()),
                    twips::fromPx(inBar.x()), twips::fromPx(inBar.y()));
}

void BarControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        m_dragIsDisplays = false;
    event->ignore();
}
