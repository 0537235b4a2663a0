/*
 * Builds the table of bands once, at the first call, and names its entries for files, people and
 * frequency labels. The order of the table matters: Wi-Fi n sits at index n - 1, and channel
 * scoring looks bands up that way.
 */
#include "Bands.h"

#include "ChannelLevels.h"
#include "ChannelText.h"

#include <algorithm>

namespace {

// Wi-Fi 13 would span 62 to 82 and Zigbee 26 79 to 81; both end at 80 once clipped.
Band clipped(BandFamily family, int number, int first, int last)
{
    return {family, number, std::max(first, kFirstChannel), std::min(last, kLastChannel)};
}

std::array<Band, kBandCount> buildBands()
{
    // The loops and the three Bluetooth lines must fill exactly kBandCount entries, as the index
    // is not checked.
    std::array<Band, kBandCount> bands{};
    std::size_t i = 0;
    for (int n = 1; n <= kWifiBandCount; ++n)
        bands[i++] = clipped(BandFamily::Wifi, n, 5 * n - 3, 5 * n + 17);
    // 2402, 2426 and 2480 MHz, each 2 MHz wide.
    bands[i++] = clipped(BandFamily::Bluetooth, 37, 1, 3);
    bands[i++] = clipped(BandFamily::Bluetooth, 38, 25, 27);
    bands[i++] = clipped(BandFamily::Bluetooth, 39, 79, 80);
    for (int n = 11; n <= 26; ++n)
        bands[i++] = clipped(BandFamily::Zigbee, n, 5 * n - 51, 5 * n - 49);
    return bands;
}

} // namespace

QString Band::key() const
{
    switch (family) {
    case BandFamily::Wifi:
        return QStringLiteral("wifi-%1").arg(number);
    case BandFamily::Bluetooth:
        return QStringLiteral("ble-%1").arg(number);
    case BandFamily::Zigbee:
        return QStringLiteral("zigbee-%1").arg(number);
    }
    // Each family returns above, so a new one needs its case in all three switches.
    Q_UNREACHABLE();
}

QString Band::name() const
{
    switch (family) {
    case BandFamily::Wifi:
        return QStringLiteral("Wi-Fi %1").arg(number);
    case BandFamily::Bluetooth:
        return QStringLiteral("Bluetooth %1").arg(number);
    case BandFamily::Zigbee:
        return QStringLiteral("Zigbee %1").arg(number);
    }
    Q_UNREACHABLE();
}

QString Band::frequencyName() const
{
    QString plan;
    switch (family) {
    case BandFamily::Wifi:
        plan = QStringLiteral("Wi-Fi %1").arg(number);
        break;
    case BandFamily::Bluetooth:
        plan = QStringLiteral("BLE %1").arg(number);
        break;
    case BandFamily::Zigbee:
        plan = QStringLiteral("Zigbee %1").arg(number);
        break;
    }
    // Widened by one channel on each side: Wi-Fi 13, kept as 62 to 80, reads from 2.461 to 2.481
    // GHz.
    return QStringLiteral("%1–%2 GHz (%3)")
        .arg(channelFrequencyText(firstChannel - 1), channelFrequencyText(lastChannel + 1), plan);
}

const std::array<Band, kBandCount>& allBands()
{
    static const std::array<Band, kBandCount> bands = buildBands();
    return bands;
}
