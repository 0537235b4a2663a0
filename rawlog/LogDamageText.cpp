/*
 * Lists the kinds of damage in the order in which they lie in the log, leaving out those that did
 * not occur.
 */
#include "LogDamageText.h"

#include "CountText.h"
#include "LogRecordSplitter.h"

QStringList logDamageText(const LogDamage& damage)
{
    QStringList parts;
    if (damage.bytesBeforeFirstRecord > 0)
        parts.append(countText(damage.bytesBeforeFirstRecord, QStringLiteral("octet ignoré"),
                               QStringLiteral("octets ignorés")) +
                     QStringLiteral(" avant le premier enregistrement"));
    // These bytes follow the end mark of a record that is itself whole; lastRecordCutShort stands
    // for a record whose own end mark never came.
    if (damage.bytesAfterLastRecord > 0)
        parts.append(countText(damage.bytesAfterLastRecord,
                               QStringLiteral("octet d'un enregistrement tronqué ignoré"),
                               QStringLiteral("octets d'un enregistrement tronqué ignorés")) +
                     QStringLiteral(" à la fin"));
    if (damage.lastRecordCutShort)
        parts.append(QStringLiteral("le dernier enregistrement est incomplet"));
    return parts;
}
