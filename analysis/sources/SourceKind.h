#pragma once

#include <QString>

#include <array>
#include <optional>

// What a source of the band is, as the source list names it.
enum class SourceKind { Wifi, Hopper, Ble, Zigbee, Carrier, Microwave, Wideband };

inline constexpr std::array<SourceKind, 7> kAllSourceKinds{
    SourceKind::Wifi,    SourceKind::Hopper,    SourceKind::Ble,     SourceKind::Zigbee,
    SourceKind::Carrier, SourceKind::Microwave, SourceKind::Wideband};

// "wifi", "hopper", "ble", "zigbee", "carrier", "microwave", "wideband": for files and machines.
QString sourceKindKey(SourceKind kind);
std::optional<SourceKind> sourceKindFromKey(const QString& key);

// The kind for people, with the channel of its plan where it has one (Wi-Fi, Zigbee):
// "Réseau Wi-Fi (canal 6)", "Saut de fréquence", "Zigbee (canal 15)".
QString sourceKindText(SourceKind kind, int planChannel = 0);

// Whether the kind is said with a channel of its plan.
bool kindHasPlanChannel(SourceKind kind);
