#pragma once

#include <QString>

#include <array>

// The channel plans users look for in the 2.4 GHz band, on the board's channels (channel k
// is 2400 + k MHz): Wi-Fi 1 to 13 (22 MHz wide, k from 5n - 3 to 5n + 17), the three
// Bluetooth advertising channels 37, 38 and 39, and Zigbee 11 to 26 (k from 5n - 51 to
// 5n - 49). Spans are clipped to the board's channels 1 to 80.
enum class BandFamily { Wifi, Bluetooth, Zigbee };

struct Band {
    BandFamily family;
    int number;       // the channel number in its own plan: Wi-Fi 6, Zigbee 15, ...
    int firstChannel; // board channels, 1 to 80
    int lastChannel;

    bool covers(int channel) const { return channel >= firstChannel && channel <= lastChannel; }
    QString key() const;  // "wifi-6", "ble-37", "zigbee-15": for files and machines
    QString name() const; // "Wi-Fi 6", "Bluetooth 37", "Zigbee 15": for people
    // The frequencies first, then the plan's channel: "2.401–2.423 GHz (Wi-Fi 1)",
    // "2.424–2.428 GHz (BLE 38)". Each board channel is read 1 MHz either side of its own.
    QString frequencyName() const;
};

inline constexpr int kWifiBandCount = 13;
inline constexpr int kBandCount = 13 + 3 + 16;

// Wi-Fi 1 to 13, then Bluetooth 37 to 39, then Zigbee 11 to 26.
const std::array<Band, kBandCount>& allBands();
