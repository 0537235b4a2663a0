#pragma once

#include <QGroupBox>

class Caption;
class GraphicButton;
class QCheckBox;
class QComboBox;
class QScrollBar;

// The command bar's controls that the window connects and reads, with their names.
struct CommandBarControls {
    QComboBox& ports;             // Combo1
    QCheckBox& noiseFloor;        // Check1 "Bruit de fond"
    QCheckBox& log;               // Check2 "Enregistrer dans un fichier"
    Caption& scaleCaption;        // Eche
    QScrollBar& scale;            // HScroll1
    GraphicButton& connectButton; // Command10 "Connexion"
    GraphicButton& diagramButton; // Command2 "Diagramme"
    GraphicButton& memoryButton;  // Command7 "Mémorisation"
    GraphicButton& panelButton;   // Command9 "Communication"
    GraphicButton& quitButton;    // Command6 "Quitter"
};

// The top command bar "Parametrage" (Frame3): the port choice, the display settings, the
// switch drawing, the five mode buttons and the channel ruler. It only holds the controls,
// each named as the window names it; the window connects them to their handlers.
class CommandBar : public QGroupBox {
    Q_OBJECT
public:
    explicit CommandBar(QWidget* parent = nullptr);

    const CommandBarControls& controls() const { return m_controls; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CommandBarControls buildControls();
    QComboBox& buildPortChoice();
    void buildSwitchDrawing();

    const CommandBarControls m_controls;
};
