#pragma once

#include <array>

// Where the channel plans of the band put their centres, on the board's channels (channel k
// is 2400 + k MHz).
inline constexpr int kFirstWifiChannel = 1;
inline constexpr int kLastWifiChannel = 13;
inline constexpr int kFirstZigbeeChannel = 11;
inline constexpr int kLastZigbeeChannel = 26;
// Bluetooth LE advertises on 2402, 2426 and 2480 MHz.
inline constexpr std::array<int, 3> kBleAdvertisingChannels{2, 26, 80};

// Wi-Fi channel n is centred on 2407 + 5n MHz.
constexpr int wifiCentre(int n)
{
    return 5 * n + 7;
}

// Zigbee channel n is centred on 2405 + 5 (n - 11) MHz.
constexpr int zigbeeCentre(int n)
{
    return 5 * n - 50;
}
