/*
 * Turns each fact of an alert into locale-independent text, with an empty string for a fact that
 * is absent; a level of 0 is present and gives "0".
 */
#include "AlertFields.h"

#include <QDateTime>

namespace alert_fields {

QString state(AlertEvent::State state)
{
    return state == AlertEvent::State::Start ? QStringLiteral("start") : QStringLiteral("end");
}

QString channels(const AlertFacts& facts)
{
    if (!facts.hasChannels())
        return QString();
    return QStringLiteral("%1-%2").arg(facts.firstChannel).arg(facts.lastChannel);
}

QString level(const AlertFacts& facts)
{
    return facts.level ? QString::number(*facts.level) : QString();
}

QString occupancy(const AlertFacts& facts)
{
    return facts.occupancyPercent ? QString::number(*facts.occupancyPercent, 'f', 1) : QString();
}

QString time(qint64 ms)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
    // Qt writes a plain local time in ISO format without its offset. Converting to the fixed
    // offset in force at that very instant makes it appear, +01:00 or +02:00 as the season has it.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace alert_fields
