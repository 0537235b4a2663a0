#pragma once

#include "CaptureExport.h"
#include "SpectrumData.h"

#include <QFrame>

#include <array>

class Caption;
class DiagramCanvas;
class GraphicButton;
class LineControl;
class QCheckBox;
class QPushButton;
class QScrollBar;

// The diagram panel (Frame1): the trace picture with its trigger line, the "Fige" and
// "Mémorise" boxes, the Max/Min captions of the capture and the export button.
class DiagramPanel : public QFrame {
    Q_OBJECT
public:
    // Controls of the window that the diagram reads or colours.
    struct Inputs {
        const QScrollBar* HScroll1 = nullptr; // the scale
        GraphicButton* Command2 = nullptr;    // "Diagramme": light green while diagram mode is on
    };

    DiagramPanel(SpectrumData& data, const Inputs& inputs, const QString& programFolder,
                 QWidget* parent = nullptr);

    void Command2_MouseDown(int button);
    // Run first for each scan frame: without "Fige", diagram mode follows the board again.
    void rearm();
    // Run last for each scan frame.
    void trace_diagramme();
    void Picture2_MouseMove(int button, int shift, float x, float y);
    void Command4_Click();

    // The export asks the user through these; tests give their own answers.
    void setExportPrompts(capture_export::Prompts prompts);

    QCheckBox* Check3 = nullptr; // "Fige"
    QCheckBox* Check4 = nullptr; // "Mémorise"
    QPushButton* Command4 = nullptr;
    DiagramCanvas* Picture2 = nullptr;
    std::array<Caption*, 2> info{}; // Max, Min
    Caption* Label12 = nullptr;     // value of the trigger line
    std::array<Caption*, 3> lab_canal{};
    std::array<LineControl*, 4> Line1{};
    LineControl* curseur_h2 = nullptr; // the trigger line
    LineControl* Line30 = nullptr;

private:
    void buildPicture();
    void buildSideControls();
    int scale() const;
    bool fige() const;
    void moveTriggerLine(float y, int scale);
    void showTooltip(const QString& text);

    SpectrumData& m_data;
    Inputs m_inputs;
    QString m_programFolder;
    capture_export::Prompts m_exportPrompts;
};
