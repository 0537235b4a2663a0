/*
 * Turns the figures of a LevelStatistics into French text: one table by channel, one by band, and
 * a sentence on the quietest Wi-Fi channel. The figures are asked for the threshold given at each
 * call, and a missing one becomes a dash in the tables.
 */
#include "StatsTables.h"

#include "ChannelText.h"
#include "TextTable.h"

namespace {

inline constexpr int kPercentDecimals = 1;
inline constexpr int kDbmDecimals = 2;
const QString kNone = QStringLiteral("-");

// A missing level gives a dash, because 0 would read as a measured level.
QString whole(const std::optional<int>& value, const QLocale& locale)
{
    return value ? locale.toString(*value) : kNone;
}

QString decimal(const std::optional<double>& value, int decimals, const QLocale& locale)
{
    return value ? locale.toString(*value, 'f', decimals) : kNone;
}

} // namespace

QStringList channelTableText(const LevelStatistics& statistics, int threshold,
                             const QLocale& locale)
{
    TextTable table({{QStringLiteral("Fréquence"), TextTable::Align::Left},
                     {QStringLiteral("Trames")},
                     {QStringLiteral("Min")},
                     {QStringLiteral("Max")},
                     {QStringLiteral("Moyenne (dBm)")},
                     {QStringLiteral("≥ seuil (%)")}});
    // Both ends are included, and a channel that got no level still has its row.
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        const ChannelSummary channel = statistics.channel(k, threshold);
        table.addRow({channelFrequencyText(k), locale.toString(channel.sweeps),
                      whole(channel.lowestLevel, locale), whole(channel.highestLevel, locale),
                      decimal(channel.meanDbm, kDbmDecimals, locale),
                      decimal(channel.abovePercent, kPercentDecimals, locale)});
    }
    return table.lines();
}

QStringList bandTableText(const LevelStatistics& statistics, int threshold, const QLocale& locale)
{
    TextTable table({{QStringLiteral("Bande"), TextTable::Align::Left},
                     {QStringLiteral("Fréquences"), TextTable::Align::Left},
                     {QStringLiteral("Occupation (%)")},
                     {QStringLiteral("Moyenne (dBm)")},
                     {QStringLiteral("Max (dBm)")}});
    const auto& bands = allBands();
    // b indexes allBands() and the statistics alike, so name and figures come from the same band.
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const BandSummary band = statistics.band(b, threshold);
        table.addRow({bands[b].name(),
                      channelFrequencyText(bands[b].firstChannel) + QLatin1Char('-') +
                          channelFrequencyText(bands[b].lastChannel),
                      decimal(band.occupancyPercent, kPercentDecimals, locale),
                      decimal(band.meanDbm, kDbmDecimals, locale),
                      decimal(band.highestDbm(), kDbmDecimals, locale)});
    }
    return table.lines();
}

QString quietestWifiText(const LevelStatistics& statistics, int threshold, const QLocale& locale)
{
    const auto quietest = statistics.quietestWifi(threshold);
    if (!quietest)
        return QStringLiteral("Canal Wi-Fi le plus calme : aucun, faute de trame");
    // quietest is an index in allBands(), not the channel shown; the band's own number is printed
    // below.
    const BandSummary band = statistics.band(*quietest, threshold);
    // Dereferencing the occupancy counts on quietestWifi() choosing only a band that has one.
    // Channel 6 at 12.34 reads 6 (12,3 %) in a French locale; the last % is followed by no digit,
    // so arg() leaves it.
    return QStringLiteral("Canal Wi-Fi le plus calme : %1 (%2 %)")
        .arg(allBands()[*quietest].number)
        .arg(locale.toString(*band.occupancyPercent, 'f', kPercentDecimals));
}
