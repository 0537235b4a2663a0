#pragma once

#include "Colours.h"

#include <QWidget>

// A rectangle with a thin border; filled with its fill colour when opaque.
class ShapeControl : public QWidget {
    Q_OBJECT
public:
    ShapeControl(QWidget* container, const QRect& pixels, bool opaque,
                 colour::Code fill = colour::kWindowBackground);

    colour::Code fillColor() const { return m_fill; }
    void setFillColor(colour::Code code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_opaque;
    colour::Code m_fill;
};
