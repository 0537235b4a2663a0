/*
 * Paints one bar within its fixed column and sorts pointer events between the bar and the display
 * behind it. Setters only store the new extent and colour; repaintNow or updateChanged then
 * compares them with what was last painted and has the difference repainted. Painting and hit
 * testing both rest on barRect, worked out from the twips each time, so they agree on where the
 * bar is.
 */
#include "BarControl.h"

#include "BarRules.h"
#include "MouseCodes.h"
#include "Twips.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <initializer_list>
#include <utility>

BarControl::BarControl(QWidget* container, const QRectF& column, QPoint origin, Layers layers)
    : QWidget(container), m_column(column), m_origin(origin), m_layers(std::move(layers))
{
    setAttribute(Qt::WA_OpaquePaintEvent); // what lies behind and the bar cover every pixel
    setMouseTracking(true);
    setGeometry(twips::rect(column.left(), column.top(), column.width(), column.height())
                    .translated(origin));
    m_shownRect = barRect();
}

QRect BarControl::barRect() const
{
    const QPoint columnTop = geometry().topLeft() - m_origin;
    // Both edges are converted, not the height, so the bottom pixel depends only on m_top +
    // m_height. A height under one pixel still gives one row, unless it falls outside the column.
    const int top = twips::toPx(m_top) - columnTop.y();
    const int bottom = twips::toPx(m_top + m_height) - columnTop.y();
    return QRect(0, top, width(), qMax(1, bottom - top)).intersected(rect());
}

void BarControl::setExtent(float top, float height)
{
    m_top = top;
    m_height = height;
}

void BarControl::setColour(colour::Code code)
{
    if (code == m_colour)
        return;
    m_colour = code;
    m_paint = colour::toQColor(code);
}

QRect BarControl::takeChangedArea()
{
    const QRect now = barRect();
    const QRect changed = bars::barChangedArea(m_shownRect, now, m_shownColour != m_colour);
    // Records the new state as painted, so the caller has to pass the returned area on to Qt; if
    // dropped, the change would stay unpainted until something else repaints it.
    m_shownRect = now;
    m_shownColour = m_colour;
    return changed;
}

void BarControl::repaintNow()
{
    const QRect changed = takeChangedArea();
    if (!changed.isEmpty())
        repaint(changed);
}

void BarControl::updateChanged()
{
    const QRect changed = takeChangedArea();
    if (!changed.isEmpty())
        update(changed);
}

// No clipping: each layer paints exactly its own rectangles, the fast way for images.
void BarControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The layers expect the container's pixels, so the painter is shifted by this widget's
    // position and each part is moved to match.
    painter.translate(-pos());
    const QRect bar = barPixels();
    for (const QRect& part : event->region())
        paintPart(painter, part.translated(pos()), bar);
}

void BarControl::paintPart(QPainter& painter, const QRect& part, const QRect& bar)
{
    if (bar.isEmpty()) {
        m_layers.behind(painter, part);
    } else {
        // The bar spans the column's width: what lies beside it is above or below it.
        const QRect above(part.topLeft(), QPoint(part.right(), qMin(part.bottom(), bar.top() - 1)));
        // With part rows 10 to 49 and bar rows 30 to 49, above gets rows 10 to 29, while below
        // would start at 50, past its end, so it is empty and skipped.
        const QRect below(QPoint(part.left(), qMax(part.top(), bar.bottom() + 1)),
                          part.bottomRight());
        for (const QRect& free : {above, below}) {
            if (!free.isEmpty())
                m_layers.behind(painter, free);
        }
        painter.fillRect(part & bar, m_paint);
    }
    m_layers.inFront(painter, part);
}

bool BarControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!isOverBar(help->pos())) {
            event->ignore(); // the display's, like any other move beside the bar
            return false;
        }
        // A bar without a text shows none, yet the event counts as handled and the display is not
        // asked.
        if (!toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), toolTip(), this, barRect());
        return true;
    }
    return QWidget::event(event);
}

void BarControl::mousePressEvent(QMouseEvent* event)
{
    // While a button is held, moves keep coming to the pressed widget, so the place of the press
    // is kept for mouseMoveEvent.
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
    // A drag begun on the bar may leave it, which makes y negative above the bar and x negative
    // left of it.
    const QPointF inBar = event->position() - QPointF(barRect().topLeft());
    emit mouseMoved(mouse_codes::heldButtonsCode(event->buttons()),
                    mouse_codes::shiftCode(event->modifiers()), twips::fromPx(inBar.x()),
                    twips::fromPx(inBar.y()));
}

void BarControl::mouseReleaseEvent(QMouseEvent* event)
{
    // buttons() no longer holds the released button, so the flag lasts until the last one is up.
    if (event->buttons() == Qt::NoButton)
        m_dragIsDisplays = false;
    event->ignore();
}
