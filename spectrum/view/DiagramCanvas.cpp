/*
 * Draws traces into an off-screen image and shows it through a child widget inside the border.
 * drawTrace() converts twips to pixels and adds to the image, clear() refills it, and both then
 * ask the child to repaint. Drawing and showing are thus separate: the image changes at once, the
 * screen when Qt next paints.
 */
#include "DiagramCanvas.h"

#include "DiagramLayout.h"
#include "MouseCodes.h"
#include "Twips.h"

#include <QMouseEvent>
#include <QPainter>

// Shows the trace image inside the border; mouse-transparent, so the picture itself
// receives every move and keeps the mouse while a button pressed over it is held.
class TraceSurface : public QWidget {
public:
    // Refers to the canvas's image instead of copying it, so later drawing shows at the next
    // paint.
    TraceSurface(const QImage& image, QWidget* parent) : QWidget(parent), m_image(image)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), m_image, event->rect());
    }

private:
    const QImage& m_image;
};

DiagramCanvas::DiagramCanvas(const QRect& pixels, QWidget* parent) : PictureBox(parent)
{
    setGeometry(pixels);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour::toQColor(diagram_layout::kPictureBackground));
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);

    m_image = QImage(contentsRect().size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before the surface can show it.
    clear();
    m_surface = new TraceSurface(m_image, this);
    m_surface->setGeometry(contentsRect());
}

QWidget* DiagramCanvas::surface() const
{
    return m_surface;
}

float DiagramCanvas::widthTwips() const
{
    return twips::fromPx(width());
}

void DiagramCanvas::clear()
{
    m_image.fill(colour::toQColor(diagram_layout::kPictureBackground));
    // Still null when the constructor calls clear().
    if (m_surface)
        m_surface->update();
}

void DiagramCanvas::drawTrace(const trace::Trace& trace)
{
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour::toQColor(diagram_layout::kTraceColour), 1));
    for (const trace::Segment& segment : trace) {
        painter.drawLine(QPoint(twips::toPx(segment.x1), twips::toPx(segment.y1)),
                         QPoint(twips::toPx(segment.x2), twips::toPx(segment.y2)));
    }
    m_surface->update();
}

void DiagramCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // In a move event button() is empty; buttons() tells which are held.
    const QPointF at = toTwips(event->position());
    emit mouseMoved(mouse_codes::heldButtonsCode(event->buttons()),
                    mouse_codes::shiftCode(event->modifiers()), float(at.x()), float(at.y()));
}
