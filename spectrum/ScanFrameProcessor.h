#pragma once

#include "SpectrumData.h"

#include <QByteArray>

#include <functional>

class BarDisplay;

// Runs one scan frame: re-arms the diagram, resets the bars, stores each level the frame
// brings for channels 1 to 80 and shows it on its bar, then runs the diagram step.
class ScanFrameProcessor {
public:
    // What the rest of the program does around a frame; an empty hook is skipped.
    struct Hooks {
        std::function<void()> rearm;              // live diagram again, when its rules allow
        std::function<void()> trace_diagramme;    // the diagram step after the bars
        std::function<void()> emptyReceiveBuffer; // the frame is consumed
    };

    ScanFrameProcessor(LevelTable& tab_niveau, BarDisplay& bars, Hooks hooks);

    void traite_trame(const QByteArray& T);

private:
    LevelTable& m_tab_niveau;
    BarDisplay& m_bars;
    Hooks m_hooks;
};
