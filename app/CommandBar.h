#pragma once

#include <QGroupBox>

class Caption;
class GraphicButton;
class QCheckBox;
class QComboBox;
class QScrollBar;
class ShapeControl;

// The top command bar "Parametrage": port choice, display settings, the switch drawing,
// the five mode buttons and the channel ruler. It only holds the controls; the handlers
// that serve them connect from outside.
class CommandBar : public QGroupBox {
    Q_OBJECT
public:
    explicit CommandBar(QWidget* parent = nullptr);

    Caption* Label6 = nullptr;
    QComboBox* Combo1 = nullptr;
    Caption* Label11 = nullptr;
    ShapeControl* Shape1_1 = nullptr;
    ShapeControl* Shape2_1 = nullptr;
    Caption* Label2_4 = nullptr;
    Caption* Label2_3 = nullptr;
    ShapeControl* Shape3_1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    Caption* Eche = nullptr;
    QScrollBar* HScroll1 = nullptr;
    GraphicButton* Command10 = nullptr;
    GraphicButton* Command2 = nullptr;
    GraphicButton* Command7 = nullptr;
    GraphicButton* Command9 = nullptr;
    GraphicButton* Command6 = nullptr;
    Caption* Label3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildPortChoice();
    void buildSwitchDrawing();
    void buildDisplaySettings();
    void buildModeButtons();
};
