#pragma once

#include <QGroupBox>

class Caption;

// The bottom status bar: the about link, the clock and the author credit.
class StatusBar : public QGroupBox {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    Caption* Label16 = nullptr;
    Caption* Label7 = nullptr;
    Caption* Label14 = nullptr;
};
