#pragma once

#include <QRect>

class QFontMetrics;

// Where each part of the analysis picture goes: the waterfall over the traces with the same
// left and width, so that their channels line up; the clock and level labels at the left,
// the legend and dBm labels at the right, the Wi-Fi captions above, the frequency axis and
// the trace keys below. Axis titles go on the text line above their labels.
struct AnalysisLayout {
    QRect whole;
    QRect wifiCaptions; // above the waterfall
    QRect waterfall;
    QRect timeLabels; // left of the waterfall
    QRect legend;     // right of the waterfall
    QRect traces;
    QRect levelLabels;     // left of the traces
    QRect dbmLabels;       // right of the traces
    QRect frequencyLabels; // under the traces
    QRect traceKeys;       // under the frequency labels

    static AnalysisLayout of(const QRect& rect, const QFontMetrics& metrics);
    AnalysisLayout translated(QPoint offset) const;
};
