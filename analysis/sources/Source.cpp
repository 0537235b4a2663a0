/*
 * Derives a source's figures and its place in the list from its stored fields.
 */
#include "Source.h"

#include "DbmText.h"

double Source::activePercent() const
{
    // Both ends count: serials 10 to 19 make 10 sweeps, so 5 active ones give 50 %.
    const qint64 sweeps = lastSeenSerial - firstSeenSerial + 1;
    return sweeps > 0 ? 100.0 * double(activeSweeps) / double(sweeps) : 0.0;
}

double Source::peakDbm() const
{
    return levelDbm(peakLevel);
}

bool listedBefore(const Source& a, const Source& b)
{
    if (a.ongoing != b.ongoing)
        return a.ongoing;
    if (a.ongoing)
        return a.firstSeenSerial < b.firstSeenSerial;
    return a.lastSeenSerial > b.lastSeenSerial;
}
