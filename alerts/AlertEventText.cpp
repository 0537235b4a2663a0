/*
 * Builds the French text of an alert from the facts that are present, in a fixed order and joined
 * by commas. The full line puts the time, the state and the rule before that text, and drops the
 * colon when there are no facts.
 */
#include "AlertEventText.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

QString alertFactsText(const AlertFacts& facts)
{
    // Gives the decimal comma whatever the system's locale: 41.2 reads "41,2".
    const QLocale french(QLocale::French);
    QStringList parts;
    if (!facts.band.isEmpty())
        parts << QStringLiteral("bande %1").arg(facts.band);
    if (!facts.kind.isEmpty())
        parts << QStringLiteral("type %1").arg(facts.kind);
    if (facts.hasChannels()) {
        parts << (facts.firstChannel == facts.lastChannel
                      ? QStringLiteral("canal %1").arg(facts.firstChannel)
                      : QStringLiteral("canaux %1-%2")
                            .arg(facts.firstChannel)
                            .arg(facts.lastChannel));
    }
    if (facts.level)
        parts << QStringLiteral("niveau %1").arg(*facts.level);
    if (facts.occupancyPercent)
        parts << QStringLiteral("occupation %1 %")
                     .arg(french.toString(*facts.occupancyPercent, 'f', 1));
    return parts.join(QStringLiteral(", "));
}

QString alertEventLine(const AlertEvent& event)
{
    const QString time = QDateTime::fromMSecsSinceEpoch(event.timeMs)
                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const QString state =
        event.state == AlertEvent::State::Start ? QStringLiteral("début") : QStringLiteral("fin");
    // One arg() call fills the three places together, so a percent sign followed by digits in the
    // rule's text is not taken for a place.
    QString line = QStringLiteral("%1 %2 « %3 »").arg(time, state, event.rule);
    const QString facts = alertFactsText(event.facts);
    if (!facts.isEmpty())
        line += QStringLiteral(" : ") + facts;
    return line;
}
