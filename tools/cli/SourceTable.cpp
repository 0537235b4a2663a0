/*
 * Lays out one row per source, in the order given, with its times, frequencies, kind, activity,
 * peak and reason, and returns the table's lines.
 */
#include "SourceTable.h"

#include "ChannelText.h"
#include "TextTable.h"

#include <QDateTime>

namespace {

inline constexpr int kPercentDecimals = 1;
inline constexpr int kDbmDecimals = 2;

// Local time cut to the whole second: 1999 ms after the epoch, in a UTC zone, reads 1970-01-01
// 00:00:01.
QString localTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString channels(const Source& source)
{
    // A source on one channel shows a single frequency rather than a range with equal ends.
    if (source.firstChannel == source.lastChannel)
        return channelFrequencyText(source.firstChannel);
    return channelFrequencyText(source.firstChannel) + QLatin1Char('-') +
           channelFrequencyText(source.lastChannel);
}

} // namespace

QStringList sourceTableText(const QList<Source>& sources, const QLocale& locale)
{
    TextTable table({{QStringLiteral("Début"), TextTable::Align::Left},
                     {QStringLiteral("Fin"), TextTable::Align::Left},
                     {QStringLiteral("Fréquences (GHz)"), TextTable::Align::Left},
                     {QStringLiteral("Source"), TextTable::Align::Left},
                     {QStringLiteral("Active (%)")},
                     {QStringLiteral("Crête (dBm)")},
                     {QStringLiteral("Pourquoi"), TextTable::Align::Left}});
    // The cells follow the order of the headings above; a cell moved here must move there too.
    for (const Source& source : sources)
        table.addRow({localTime(source.firstSeenMs), localTime(source.lastSeenMs), channels(source),
                      source.kindText(),
                      locale.toString(source.activePercent(), 'f', kPercentDecimals),
                      locale.toString(source.peakDbm(), 'f', kDbmDecimals), source.why});
    return table.lines();
}
