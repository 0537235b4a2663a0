#pragma once

#include "CaptureExport.h"
#include "DisplayScale.h"
#include "SpectrumData.h"

#include <QFrame>

#include <array>

class Caption;
class DiagramCanvas;
class LineControl;
class QCheckBox;

// The diagram panel (Frame1): the trace picture with its trigger line, the "Fige" and
// "Mémorise" boxes, the Max/Min captions of the capture and the export button. Holds the
// scale and whether diagram mode is on.
class DiagramPanel : public QFrame {
    Q_OBJECT
public:
    DiagramPanel(SpectrumData& data, const QString& programFolder, QWidget* parent = nullptr);

    // The export asks the user through these; tests give their own answers.
    void setExportPrompts(capture_export::Prompts prompts);

public slots:
    // Left button: diagram mode on, the panel shown on top; right button: off, hidden.
    void Command2_MouseDown(int button);
    // The scale bar's value.
    void setScale(int value);
    // Run first for each scan frame: without "Fige", diagram mode follows the board again.
    void rearm();
    // Run last for each scan frame.
    void trace_diagramme();
    void Picture2_MouseMove(int button, int shift, float x, float y);
    void Command4_Click();

signals:
    void diagramModeChanged(bool on);

private:
    void buildPicture();
    void buildSideControls();
    bool fige() const;
    void moveTriggerLine(float y);
    void showTooltip(const QString& text);

    SpectrumData& m_data;
    QString m_programFolder;
    capture_export::Prompts m_exportPrompts;
    int m_scale = display_scale::kDesign;
    bool m_diagramOn = false;
    QCheckBox* m_freezeBox = nullptr;     // Check3 "Fige"
    QCheckBox* m_keepBox = nullptr;       // Check4 "Mémorise"
    DiagramCanvas* m_canvas = nullptr;    // Picture2
    std::array<Caption*, 2> m_extremes{}; // info(0..1): Max, Min
    Caption* m_triggerCaption = nullptr;  // Label12, value of the trigger line
    LineControl* m_triggerLine = nullptr; // curseur_h2
};
