#pragma once

#include "Colours.h"

#include <QLabel>

// A static text. An auto-size caption fits itself to its text whenever the text changes.
class Caption : public QLabel {
    Q_OBJECT
public:
    Caption(const QString& text, QWidget* container, const QRect& pixels, bool autoSize = true);

    void setCaption(const QString& text);
    void setTextColour(colour::Code code);
    void setTransparent();
    void setBordered();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoSize;
};
