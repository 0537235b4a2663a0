#pragma once

#include "Colours.h"

#include <QLabel>

// A static text, always plain: no markup is ever interpreted. An auto-size caption fits
// itself to its text whenever the text changes.
class Caption : public QLabel {
    Q_OBJECT
public:
    Caption(const QString& text, QWidget* container, const QRect& pixels, bool autoSize = true);

    void setCaption(const QString& text);
    // Text from outside (the board's answers): shown as at most two lines, each cut to
    // maxWidth pixels, whatever its length; the tooltip shows more of it and the label's menu
    // copies all of it.
    void setOutsideText(const QString& text, int maxWidth);
    void setTextColour(colour::Code code);
    void setTransparent();
    void setBordered();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_autoSize;
    QString m_outsideText;
};
