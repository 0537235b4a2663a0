#pragma once

#include "ChannelLevels.h"

#include <QtGlobal>

// Whether the diagram draws each frame (mode_affichage: 0 or 2).
enum class DiagramMode : qint16 {
    Off = 0,
    Live = 2,
};

// The spectrum values that live for the whole run and are shared by the bars, the
// diagram, the readouts and the export.
struct SpectrumData {
    LevelTable tab_niveau{};                       // latest level of each channel
    LevelTable tab_capture{};                      // the frame that last triggered the diagram
    DiagramMode mode_affichage = DiagramMode::Off; // Live while each frame is drawn
};
