#pragma once

#include "NetworkBrackets.h"
#include "SourceChannels.h"

#include <QRect>

#include <vector>

class QFontMetrics;
class QPainter;

// What the diagnosis marks on the picture: the channels of the source picked in the source
// list, and the Wi-Fi networks around.
struct DiagnosisMarks {
    std::vector<ChannelRange> source; // none when no source is picked
    std::vector<NetworkBracket> networks;
};

// The marks drawn over the plots. The source's channels are edged from top to bottom (and
// shaded on the traces), the same on every row, so the waterfall may scroll under them; the
// networks' brackets lie along the waterfall's bottom edge, over its oldest rows, and the
// traces' top edge.
namespace diagnosis_marks {

// The strip along the waterfall's bottom that the brackets cover: painted anew whenever the
// waterfall scrolls.
QRect waterfallBracketStrip(const QRect& area, const DiagnosisMarks& marks,
                            const QFontMetrics& metrics);

void paintOnWaterfall(QPainter& painter, const QRect& area, const DiagnosisMarks& marks);
void paintOnTraces(QPainter& painter, const QRect& plot, const DiagnosisMarks& marks);

} // namespace diagnosis_marks
