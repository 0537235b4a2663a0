/*
 * Turns one line of the source list into the texts of its table row. lineTexts() looks at which
 * kind the variant holds and hands it to sourceTexts() or alertTexts(), which both fill seven
 * cells and build a tooltip. The two draw on the same small helpers for times, frequencies and
 * levels, so a source and an alert read alike within a column.
 */
#include "SourceListCells.h"

#include "AlertEventText.h"
#include "ChannelText.h"
#include "DbmText.h"
#include "SourceNetworks.h"
#include "TimeFormat.h"

#include <QDateTime>

namespace {

// Takes the place of the end time, for a source still ongoing as for an alert without an end.
const QString kOnTheAir = QStringLiteral("en cours");

QString frequenciesCell(int firstChannel, int lastChannel)
{
    if (firstChannel == lastChannel)
        return channelFrequencyText(firstChannel);
    return QStringLiteral("%1–%2").arg(channelFrequencyText(firstChannel),
                                       channelFrequencyText(lastChannel));
}

QString timeCell(qint64 ms, const QLocale& locale)
{
    // Local time of day only: the date is dropped, so moments exactly a day apart read the same.
    return locale.toString(QDateTime::fromMSecsSinceEpoch(ms).time(),
                           timeFormatWithSeconds(locale));
}

QString dbmCell(int level, const QLocale& locale)
{
    return locale.toString(levelDbm(level), 'f', 1);
}

LineTexts sourceTexts(const Source& source, const QList<WifiNetwork>& networks,
                      const QLocale& locale)
{
    const QString title = sourceTitle(source, networks);
    const QString channels =
        source.firstChannel == source.lastChannel
            ? QStringLiteral("canal %1").arg(source.firstChannel)
            : QStringLiteral("canaux %1 à %2").arg(source.firstChannel).arg(source.lastChannel);
    // The cells go by position and must keep the order of SourceListColumn; a column added there
    // needs its text here and in alertTexts().
    return {{title, frequenciesCell(source.firstChannel, source.lastChannel),
             timeCell(source.firstSeenMs, locale),
             source.ongoing ? kOnTheAir : timeCell(source.lastSeenMs, locale),
             percentCell(source.activePercent(), locale), QString::number(source.peakLevel),
             dbmCell(source.peakLevel, locale)},
            QStringLiteral("%1, %2\n%3").arg(title, channels, source.why)};
}

LineTexts alertTexts(const HeldAlert& alert, const QLocale& locale)
{
    const AlertFacts& facts = alert.latest.facts;
    const std::optional<qint64> end = alert.endMs();
    const QString click =
        facts.hasChannels()
            ? QStringLiteral("Cliquez pour voir dans la cascade la trame où elle a commencé, et "
                             "ses canaux")
            : QStringLiteral("Cliquez pour voir dans la cascade la trame où elle a commencé");
    // Occupancy and level are tested for being there, not for being zero: a measured 0 % is shown
    // as such, while a missing value leaves its cell empty, so that the row still has its seven
    // cells.
    return {
        {QStringLiteral("Alerte : « %1 »").arg(alert.rule()),
         facts.hasChannels() ? frequenciesCell(facts.firstChannel, facts.lastChannel) : QString(),
         timeCell(alert.startMs, locale), end ? timeCell(*end, locale) : kOnTheAir,
         facts.occupancyPercent ? percentCell(*facts.occupancyPercent, locale) : QString(),
         facts.level ? QString::number(*facts.level) : QString(),
         facts.level ? dbmCell(*facts.level, locale) : QString()},
        alertEventLine(alert.latest) + QLatin1Char('\n') + click};
}

} // namespace

LineTexts lineTexts(const SourceListLine& line, const QList<WifiNetwork>& networks,
                    const QLocale& locale)
{
    if (const auto* source = std::get_if<Source>(&line))
        return sourceTexts(*source, networks, locale);
    return alertTexts(std::get<HeldAlert>(line), locale);
}

QString percentCell(double percent, const QLocale& locale)
{
    // Rounded to a whole number: 86.6 gives "87 %".
    return QStringLiteral("%1 %").arg(locale.toString(percent, 'f', 0));
}
