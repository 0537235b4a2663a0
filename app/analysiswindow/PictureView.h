#pragma once

#include "AnalysisPicture.h"

#include <QWidget>

#include <optional>

// The waterfall over the traces, drawn by the analysis picture at the widget's size (at most
// the screens' size, the rest left to the ground colour). A press
// or drag in the waterfall puts the cursor on that row's sweep, a click on the traces asks for
// a marker at that channel; the pointer's place is reported for the window's reading line, and
// the legend explains the levels in a tooltip.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    AnalysisPicture& picture() { return m_picture; }
    const AnalysisPicture& picture() const { return m_picture; }

    // Repaints what the picture changed since the last call.
    void repaintChanged();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void cursorPicked(); // the user put the cursor on a sweep
    void tracesClicked(int channel);
    void pointerMoved(const PointerReading& reading);
    void pointerLeft(); // off the plots or out of the view

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void pickSweepAt(QPoint point);

    AnalysisPicture m_picture;
    bool m_scrubbing = false; // a press in the waterfall, held
};
