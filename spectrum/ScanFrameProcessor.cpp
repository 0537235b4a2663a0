#include "ScanFrameProcessor.h"

#include "BarDisplay.h"
#include "FrameReader.h"

#include <utility>

namespace {

void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

} // namespace

ScanFrameProcessor::ScanFrameProcessor(LevelTable& tab_niveau, BarDisplay& bars, Hooks hooks)
    : m_tab_niveau(tab_niveau), m_bars(bars), m_hooks(std::move(hooks))
{
}

void ScanFrameProcessor::traite_trame(const QByteArray& T)
{
    run(m_hooks.rearm);
    m_bars.raz_barres();
    const FrameReading reading = readFrame(T);
    // Every channel number taken up empties the buffer; nothing can look at it in between,
    // so once is the same. A negative count takes none and the buffer keeps the text.
    if (reading.channelsTaken)
        run(m_hooks.emptyReceiveBuffer);
    for (const LevelUpdate& update : reading.updates) {
        m_tab_niveau[update.channel] = update.level;
        m_bars.maj_barre(update.channel, update.level);
    }
    run(m_hooks.trace_diagramme);
}
