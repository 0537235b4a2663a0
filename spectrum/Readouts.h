#pragma once

#include "ChannelLevels.h"

#include <QLocale>
#include <QString>

// Texts that the diagram shows under the pointer and beside the frozen capture.
namespace readouts {

// "1", "6", "11" or empty between and outside the bands.
QString bandText(float x);

// Channel column under the pointer; negative or above 80 while a held button drags the
// pointer beyond the picture.
long long column(float x, float pictureWidth);

// Level that a pointer height stands for, from the picture's bottom edge.
float pointerLevel(float y, int scale);

// "2.405 Ghz - canal 1  (-55.01 dBm)"
QString diagramTooltip(float x, float y, int scale, float pictureWidth,
                       const QLocale& locale = QLocale());

// Strongest and weakest channel of a capture; ties go to the lowest channel, an empty
// slot counts as 0, and channel 0 stands for "none found".
struct Extremes {
    int max = 0;
    int maxChannel = 0;
    int min = kTopLevel; // the minimum search starts at the strongest level
    int minChannel = 0;
};

Extremes captureExtremes(const LevelTable& capture);

QString maxCaption(const Extremes& extremes); // "Max:25 - 2.406Ghz"
QString minCaption(const Extremes& extremes); // "Min:01 - 2.412Ghz"

} // namespace readouts
