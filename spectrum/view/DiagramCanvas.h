#pragma once

#include "PictureBox.h"
#include "TraceRules.h"

#include <QImage>

class TraceSurface;

// The diagram picture (Picture2). Traces are drawn into a persistent image, so the picture
// keeps them when it is covered and uncovered; the fixed elements, children of surface(),
// lie above the traces. Pointer moves are reported in twips with the held-button code.
class DiagramCanvas : public PictureBox {
    Q_OBJECT
public:
    DiagramCanvas(const QRect& pixels, QWidget* parent);

    // Parent of the fixed elements, clipped to the drawing area.
    QWidget* surface() const;
    // Outer width, which the trace step divides into 80 columns.
    float widthTwips() const;

    void clear(); // erases the traces, never the fixed elements
    void drawTrace(const trace::Trace& trace);

signals:
    void mouseMoved(int button, int shift, float x, float y);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    TraceSurface* m_surface = nullptr;
};
