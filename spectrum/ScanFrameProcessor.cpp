#include "ScanFrameProcessor.h"

#include "FrameReader.h"
#include "FrameSink.h"

ScanFrameProcessor::ScanFrameProcessor(LevelTable& tab_niveau, FrameSink& bars, QObject* parent)
    : QObject(parent), m_tab_niveau(tab_niveau), m_bars(bars)
{
}

void ScanFrameProcessor::traite_trame(const QByteArray& T)
{
    emit frameBegins();
    m_bars.raz_barres();
    const FrameReading reading = readFrame(T);
    // Every channel number taken up empties the buffer; nothing can look at it in between,
    // so once is the same. A negative count takes none and the buffer keeps the text.
    if (reading.channelsTaken)
        emit channelsTakenUp();
    for (const LevelUpdate& update : reading.updates) {
        m_tab_niveau[update.channel] = update.level;
        m_bars.maj_barre(update.channel, update.level);
    }
    emit frameEnds();
}
