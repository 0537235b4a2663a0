#pragma once

#include <QGroupBox>

// The top command bar "Parametrage" (Frame3): the port choice, the display settings, the
// switch drawing, the five mode buttons and the channel ruler. It only holds the controls,
// each named as the window names it; the window connects them to their handlers.
class CommandBar : public QGroupBox {
    Q_OBJECT
public:
    explicit CommandBar(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildPortChoice();
    void buildSwitchDrawing();
    void buildDisplaySettings();
    void buildModeButtons();
};
