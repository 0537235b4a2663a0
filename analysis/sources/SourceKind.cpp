/*
 * Maps each source kind to a fixed key and a French label, and finds the kind of a key by
 * comparing it with the key of each kind, so the strings are written in one place.
 */
#include "SourceKind.h"

QString sourceKindKey(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Wifi:
        return QStringLiteral("wifi");
    case SourceKind::Hopper:
        return QStringLiteral("hopper");
    case SourceKind::Ble:
        return QStringLiteral("ble");
    case SourceKind::Zigbee:
        return QStringLiteral("zigbee");
    case SourceKind::Carrier:
        return QStringLiteral("carrier");
    case SourceKind::Microwave:
        return QStringLiteral("microwave");
    case SourceKind::Wideband:
        return QStringLiteral("wideband");
    }
    // No default case above, so a compiler that checks enum switches can report a forgotten kind.
    // Getting here with a value outside the enum is undefined behaviour.
    Q_UNREACHABLE();
}

std::optional<SourceKind> sourceKindFromKey(const QString& key)
{
    // A new kind must be in kAllSourceKinds too, or its key is not found. The match is exact:
    // "Wifi" gives nullopt.
    for (SourceKind kind : kAllSourceKinds) {
        if (sourceKindKey(kind) == key)
            return kind;
    }
    return std::nullopt;
}

QString sourceKindText(SourceKind kind, int planChannel)
{
    switch (kind) {
    case SourceKind::Wifi:
        return QStringLiteral("Réseau Wi-Fi (canal %1)").arg(planChannel);
    case SourceKind::Hopper:
        return QStringLiteral("Saut de fréquence");
    case SourceKind::Ble:
        return QStringLiteral("Bluetooth LE");
    case SourceKind::Zigbee:
        return QStringLiteral("Zigbee (canal %1)").arg(planChannel);
    case SourceKind::Carrier:
        return QStringLiteral("Émetteur continu");
    case SourceKind::Microwave:
        return QStringLiteral("Four à micro-ondes");
    case SourceKind::Wideband:
        return QStringLiteral("Large bande");
    }
    Q_UNREACHABLE();
}

bool kindHasPlanChannel(SourceKind kind)
{
    return kind == SourceKind::Wifi || kind == SourceKind::Zigbee;
}
