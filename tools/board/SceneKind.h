#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The scenes the board can play, each seeded: tests pick the one whose band they can rely on.
enum class SceneKind {
    Default,    // Wi-Fi on channels 1, 6 and 11, a hopping link, now and then a microwave oven
    Wifi6Busy,  // one busy Wi-Fi network on channel 6 over the noise floor
    Carrier,    // one steady narrow carrier over the noise floor
    Hopper,     // a Bluetooth-like link hopping over the noise floor
    Quiet,      // the noise floor alone
    WrongSpeed, // what a port set to the wrong speed makes of the frames
    // Each kind of source and some mixtures, played in time (the pace changes what a sweep
    // catches) with their channel, width, duty and power drawn from the seed:
    Wifi,               // one Wi-Fi network, light, bursty or busy
    Bluetooth,          // a classic Bluetooth link hopping, steady or coming and going
    Ble,                // Bluetooth LE devices advertising
    Zigbee,             // a Zigbee network
    Sender,             // a transmitter that never pauses (video sender, baby monitor)
    Microwave,          // a microwave oven heating for a while
    Wifi40,             // a 40 MHz Wi-Fi network
    WifiBle,            // a Wi-Fi network and Bluetooth LE devices
    SenderWifi,         // a video sender and a light Wi-Fi network clear of it
    MicrowaveBluetooth, // a microwave oven and a hopping link
    ZigbeeWifi,         // a Wi-Fi network and a Zigbee network on a channel clear of it
    SenderBluetooth,    // a transmitter that never pauses and a hopping link
};

std::optional<SceneKind> sceneKindFromName(const QString& name);
QStringList sceneKindNames();
// One line per scene, its name and what it plays, for the help text.
QString sceneListText();
