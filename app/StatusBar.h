#pragma once

#include <QGroupBox>

class Caption;

// The status bar's controls that the window connects, with their names.
struct StatusBarControls {
    Caption& about;    // Label16 "A propos de ..."
    Caption& analysis; // Label17 "Analyse ..."
    Caption& author;   // Label7
    Caption& clock;    // Label14
};

// The bottom status bar (Frame4): the about link, the analysis link, the clock and the author
// credit, each named as the window names it.
class StatusBar : public QGroupBox {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    const StatusBarControls& controls() const { return m_controls; }

private:
    StatusBarControls buildControls();

    const StatusBarControls m_controls;
};
