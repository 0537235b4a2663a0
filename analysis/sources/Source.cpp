#include "Source.h"

#include "DbmText.h"

double Source::activePercent() const
{
    const qint64 sweeps = lastSeenSerial - firstSeenSerial + 1;
    return sweeps > 0 ? 100.0 * double(activeSweeps) / double(sweeps) : 0.0;
}

double Source::peakDbm() const
{
    return levelDbm(peakLevel);
}
