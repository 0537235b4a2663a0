#include "TraceSet.h"

#include "DbmText.h"

ChannelTrace traceOf(const Sweep& sweep)
{
    ChannelTrace trace{};
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        if (sweep.hasLevel(channel))
            trace[std::size_t(channel - kFirstChannel)] = sweep.level(channel);
    }
    return trace;
}

double levelOfDbm(double dbm)
{
    // levelDbm() is a straight line: read its slope and offset off it rather than copy them.
    const double dbPerLevel = levelDbm(1.0) - levelDbm(0.0);
    return (dbm - levelDbm(0.0)) / dbPerLevel;
}
