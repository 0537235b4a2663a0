/*
 * Builds the JSON line of an alert from its event and facts, with null for the facts that are
 * absent.
 */
#include "EventJson.h"

#include "AlertFields.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue textOrNull(const QString& text)
{
    // A default QJsonValue is null, which keeps an empty text from being written as "".
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

QByteArray alertJsonLine(const AlertEvent& event)
{
    const AlertFacts& facts = event.facts;
    // QJsonObject sorts its keys, so the order here does not shape the line.
    const QJsonObject object{
        {QStringLiteral("time"), alert_fields::time(event.timeMs)},
        {QStringLiteral("time_ms"), event.timeMs},
        {QStringLiteral("rule"), event.rule},
        {QStringLiteral("state"), alert_fields::state(event.state)},
        {QStringLiteral("band"), textOrNull(facts.band)},
        {QStringLiteral("channels"), textOrNull(alert_fields::channels(facts))},
        {QStringLiteral("kind"), textOrNull(facts.kind)},
        {QStringLiteral("level"), facts.level ? QJsonValue(*facts.level) : QJsonValue()},
        {QStringLiteral("occupancy_pct"),
         facts.occupancyPercent ? QJsonValue(*facts.occupancyPercent) : QJsonValue()},
    };
    // Compact adds no line break and breaks inside texts are escaped, so this LF is the only one.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}
