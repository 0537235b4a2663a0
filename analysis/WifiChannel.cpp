/*
 * Maps a centre frequency to its band by inclusive ranges, then to a channel number by that band's
 * base frequency, with the off-grid channels handled apart.
 */
#include "WifiChannel.h"

namespace {

inline constexpr int kChannelSpacingMhz = 5;
inline constexpr int kChannel14Mhz = 2484; // Japan's channel 14, off the 5 MHz grid
inline constexpr int kLastGridChannel2_4Ghz = 13;
inline constexpr int kChannel2Of6GhzMhz = 5935;

struct BandSpan {
    WifiBand band;
    int lowestMhz; // centre frequencies, both included
    int highestMhz;
};

inline constexpr BandSpan kBands[] = {
    {WifiBand::Ghz2_4, 2412, kChannel14Mhz},
    {WifiBand::Ghz5, 4910, 5925},
    {WifiBand::Ghz6, kChannel2Of6GhzMhz, 7115},
};

// Channel n's centre is base + 5 n.
int channelOnGrid(int frequencyMhz, int baseMhz)
{
    const int offset = frequencyMhz - baseMhz;
    // 2412 over base 2407 gives 5 / 5 = 1; a frequency between steps, or at or below the base,
    // gives 0.
    return offset > 0 && offset % kChannelSpacingMhz == 0 ? offset / kChannelSpacingMhz : 0;
}

} // namespace

WifiBand wifiBandOf(int frequencyMhz)
{
    for (const BandSpan& span : kBands) {
        if (frequencyMhz >= span.lowestMhz && frequencyMhz <= span.highestMhz)
            return span.band;
    }
    return WifiBand::Unknown;
}

int wifiChannelOf(int frequencyMhz)
{
    switch (wifiBandOf(frequencyMhz)) {
    case WifiBand::Ghz2_4: {
        if (frequencyMhz == kChannel14Mhz)
            return 14;
        const int channel = channelOnGrid(frequencyMhz, 2407);
        // 2477 fits the 5 MHz step as 14, but that number belongs to 2484, so it gives 0.
        return channel <= kLastGridChannel2_4Ghz ? channel : 0;
    }
    case WifiBand::Ghz5:
        return channelOnGrid(frequencyMhz, frequencyMhz < 5000 ? 4000 : 5000);
    case WifiBand::Ghz6:
        // 5935 lies below the 5950 base, where the grid would give 0.
        return frequencyMhz == kChannel2Of6GhzMhz ? 2 : channelOnGrid(frequencyMhz, 5950);
    case WifiBand::Unknown:
        break;
    }
    return 0;
}
