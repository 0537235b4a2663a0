/*
 * Tool button that shows state by its background and can swap its picture while held down. A press
 * changes the icon, reports the button code and then lets QToolButton act; a release puts the
 * normal picture back.
 */
#include "GraphicButton.h"

#include "MouseCodes.h"

#include <QMouseEvent>

GraphicButton::GraphicButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setAutoFillBackground(true);
    setBackColor(colour::kButtonFace);
}

void GraphicButton::setPictures(const QIcon& picture, const QIcon& heldDown)
{
    m_picture = picture;
    m_heldDown = heldDown;
    setIcon(m_picture);
}

void GraphicButton::setBackColor(colour::Code code)
{
    m_backColor = code;
    QPalette pal = palette();
    pal.setColor(QPalette::Button, colour::toQColor(code));
    pal.setColor(QPalette::Window, colour::toQColor(code));
    setPalette(pal);
}

void GraphicButton::mousePressEvent(QMouseEvent* event)
{
    if (!m_heldDown.isNull() && event->button() == Qt::LeftButton)
        setIcon(m_heldDown);
    // Emitted ahead of the base class, so directly connected receivers hear mouseDown before
    // pressed().
    emit mouseDown(mouse_codes::buttonCode(event->button()));
    QToolButton::mousePressEvent(event);
}

void GraphicButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Without a held-down icon the press swapped nothing, so there is nothing to restore.
    if (!m_heldDown.isNull())
        setIcon(m_picture);
    QToolButton::mouseReleaseEvent(event);
}
