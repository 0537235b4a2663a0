/*
 * Lists the channel ranges in which a source is heard.
 */
#include "SourceChannels.h"

#include "PlanChannels.h"

#include <algorithm>

std::vector<ChannelRange> heardChannels(const Source& source)
{
    if (source.kind != SourceKind::Ble)
        return {{source.firstChannel, source.lastChannel}};
    std::vector<ChannelRange> ranges;
    for (int channel : kBleAdvertisingChannels) {
        // A source on 2 to 80 gives 2-3, 25-27 and 79-80; a range clipped to nothing ends up with
        // first > last and is dropped.
        const ChannelRange around{std::max(channel - 1, source.firstChannel),
                                  std::min(channel + 1, source.lastChannel)};
        if (around.first <= around.last)
            ranges.push_back(around);
    }
    return ranges;
}
