#pragma once

#include "Colours.h"

#include <QIcon>
#include <QToolButton>

// A command button that shows its picture above its caption and its state by its
// background colour. Reports every mouse press with the classic button code
// (1 left, 2 right, 4 middle); clicked() still comes from the left button only.
class GraphicButton : public QToolButton {
    Q_OBJECT
public:
    explicit GraphicButton(const QString& caption, QWidget* parent = nullptr);

    void setPictures(const QIcon& picture, const QIcon& heldDown = QIcon());
    colour::Code backColor() const { return m_backColor; }
    void setBackColor(colour::Code code);

signals:
    void mouseDown(int button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QIcon m_picture;
    QIcon m_heldDown;
    colour::Code m_backColor = colour::kButtonFace;
};
