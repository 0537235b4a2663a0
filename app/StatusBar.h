#pragma once

#include <QGroupBox>

// The bottom status bar (Frame4): the about link, the analysis link, the clock and the author
// credit, each named as the window names it.
class StatusBar : public QGroupBox {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
};
