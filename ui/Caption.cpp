#include "Caption.h"

#include <QMouseEvent>

Caption::Caption(const QString& text, QWidget* container, const QRect& pixels, bool autoSize)
    : QLabel(text, container), m_autoSize(autoSize)
{
    setGeometry(pixels);
    setAutoFillBackground(false);
    if (m_autoSize)
        adjustSize();
}

void Caption::setCaption(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    if (m_autoSize)
        adjustSize();
}

void Caption::setTextColour(colour::Code code)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour::toQColor(code));
    setPalette(pal);
}

void Caption::setTransparent()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Caption::setBordered()
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void Caption::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
