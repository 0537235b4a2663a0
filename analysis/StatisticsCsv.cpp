/*
 * Builds the channel and band tables in memory and saves the band one to a file. Each row comes
 * from one summary, asked of the statistics for the given threshold. Missing values pass through
 * as empty fields, so that the columns stay aligned.
 */
#include "StatisticsCsv.h"

#include "ChannelText.h"
#include "FileMessages.h"
#include "FileNotSaved.h"
#include "FileReplace.h"

#include <QByteArrayList>

namespace {

inline constexpr char kSeparator = ';';
inline constexpr int kPercentDecimals = 1;
inline constexpr int kDbmDecimals = 2;

QByteArray whole(const std::optional<int>& value)
{
    // Tests whether there is a value, not what it is: a level of 0 is written as "0".
    return value ? QByteArray::number(*value) : QByteArray();
}

QByteArray decimal(const std::optional<double>& value, int decimals)
{
    // QByteArray::number() ignores the locale, and 'f' rules out an exponent: -71.256 with two
    // decimals gives -71.26.
    return value ? QByteArray::number(*value, 'f', decimals) : QByteArray();
}

QByteArray line(const QByteArrayList& fields)
{
    // Fields are joined without quotes, so none may hold a semicolon or a line break.
    return fields.join(kSeparator) + '\n';
}

} // namespace

QByteArray channelTableCsv(const LevelStatistics& statistics, int threshold)
{
    QByteArray csv = line({"frequency", "frames", "min", "max", "mean_dbm", "above_pct"});
    for (int k = kFirstChannel; k <= kLastChannel; ++k) {
        const ChannelSummary channel = statistics.channel(k, threshold);
        // The fields follow the order of the header line above; change both together.
        csv += line({channelFrequencyBytes(k), QByteArray::number(channel.sweeps),
                     whole(channel.lowestLevel), whole(channel.highestLevel),
                     decimal(channel.meanDbm, kDbmDecimals),
                     decimal(channel.abovePercent, kPercentDecimals)});
    }
    return csv;
}

QByteArray bandTableCsv(const LevelStatistics& statistics, int threshold)
{
    QByteArray csv = line({"band", "channels", "occupancy_pct", "mean_dbm", "max_dbm"});
    const auto& bands = allBands();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // The same b indexes allBands() and the statistics, so both must number the bands alike.
        const BandSummary band = statistics.band(b, threshold);
        csv +=
            line({bands[b].key().toLatin1(),
                  QByteArray::number(bands[b].firstChannel) + '-' +
                      QByteArray::number(bands[b].lastChannel),
                  decimal(band.occupancyPercent, kPercentDecimals),
                  decimal(band.meanDbm, kDbmDecimals), decimal(band.highestDbm(), kDbmDecimals)});
    }
    return csv;
}

std::optional<QString> saveBandTable(const QString& path, const LevelStatistics& statistics,
                                     int threshold)
{
    if (const auto reason = replaceFileContent(path, bandTableCsv(statistics, threshold)))
        return fileNotSavedMessage(path, *reason);
    return std::nullopt;
}
