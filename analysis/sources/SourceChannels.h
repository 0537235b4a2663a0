#pragma once

#include "Source.h"

#include <vector>

// Board channels first to last, both included.
struct ChannelRange {
    int first = 0;
    int last = 0;

    bool operator==(const ChannelRange& other) const
    {
        return first == other.first && last == other.last;
    }
};

// Where a source is heard, as a view marks it: its channels, but only the advertising channels
// (and the channel either side, where BLE packets spread) for Bluetooth LE, whose first and
// last channels span the whole band it hardly touches.
std::vector<ChannelRange> heardChannels(const Source& source);
