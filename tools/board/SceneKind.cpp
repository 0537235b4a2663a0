/*
 * Keeps one table that ties each kind of scene to its name and a one-line summary, and answers
 * from it which kind a name stands for, which names there are, and what the list of scenes reads
 * like. The lookup and both listings walk the table in its own order, so a row added there turns
 * up in all of them.
 */
#include "SceneKind.h"

#include <array>

namespace {

struct SceneName {
    SceneKind kind;
    const char* name;
    const char* summary;
};

// The size is written out and must follow the rows: too many rows do not compile, while a size
// left too large fills the tail with rows of kind Default whose strings are null.
inline constexpr std::array<SceneName, 18> kScenes{{
    {SceneKind::Default, "default",
     "Wi-Fi 1, 6 and 11, a hopping link, now and then a microwave oven"},
    {SceneKind::Wifi6Busy, "wifi6-busy",
     "a busy Wi-Fi 6 (channels 27-47, top at level 21-26) only"},
    {SceneKind::Carrier, "carrier", "a steady carrier on channels 60-61 at level 24-26 only"},
    {SceneKind::Hopper, "hopper", "1 to 4 single-channel spikes a sweep at level 18-22, anywhere"},
    {SceneKind::Quiet, "quiet", "the noise floor alone, never above level 4"},
    {SceneKind::WrongSpeed, "wrong-speed", "noise bytes as a port at the wrong speed reads them"},
    {SceneKind::Wifi, "wifi", "one Wi-Fi network, light, bursty or busy"},
    {SceneKind::Bluetooth, "bluetooth",
     "a classic Bluetooth link hopping, steady or coming and going"},
    {SceneKind::Ble, "ble", "Bluetooth LE devices advertising on 2402, 2426 and 2480 MHz"},
    {SceneKind::Zigbee, "zigbee", "a Zigbee network"},
    {SceneKind::Sender, "sender", "a transmitter that never pauses: video sender, baby monitor"},
    {SceneKind::Microwave, "microwave", "a microwave oven heating for 20 s to 2.5 min"},
    {SceneKind::Wifi40, "wifi40", "a 40 MHz Wi-Fi network"},
    {SceneKind::WifiBle, "wifi+ble", "a Wi-Fi network and Bluetooth LE devices"},
    {SceneKind::SenderWifi, "sender+wifi", "a video sender and a light Wi-Fi network clear of it"},
    {SceneKind::MicrowaveBluetooth, "microwave+bluetooth", "a microwave oven and a hopping link"},
    {SceneKind::ZigbeeWifi, "zigbee+wifi", "a Wi-Fi network and a Zigbee network clear of it"},
    {SceneKind::SenderBluetooth, "sender+bluetooth",
     "a transmitter that never pauses and a hopping link"},
}};

} // namespace

// The match is exact and case-sensitive: "wifi" is found, "WiFi" gives nullopt, and so does an
// empty name.
std::optional<SceneKind> sceneKindFromName(const QString& name)
{
    for (const SceneName& scene : kScenes) {
        if (name == QLatin1String(scene.name))
            return scene.kind;
    }
    return std::nullopt;
}

QStringList sceneKindNames()
{
    QStringList names;
    for (const SceneName& scene : kScenes)
        names.append(QString::fromLatin1(scene.name));
    return names;
}

QString sceneListText()
{
    QStringList lines;
    // The width of -19 pads the name on its right to 19 characters, the length of
    // "microwave+bluetooth", so the summaries line up; a longer name would push its own summary
    // out of the column.
    for (const SceneName& scene : kScenes)
        lines.append(QStringLiteral("  %1 %2")
                         .arg(QLatin1String(scene.name), -19)
                         .arg(QLatin1String(scene.summary)));
    // The newline goes between the lines only, so the text does not end with one.
    return lines.join('\n');
}
