#pragma once

#include <QString>

// One Wi-Fi access point around, as the system's own scanner sees it.
struct WifiNetwork {
    QString ssid;
    QString bssid;
    int frequencyMhz = 0;
    int channel = 0;
    int signalPercent = 0;
};

inline bool operator==(const WifiNetwork& a, const WifiNetwork& b)
{
    return a.ssid == b.ssid && a.bssid == b.bssid && a.frequencyMhz == b.frequencyMhz &&
           a.channel == b.channel && a.signalPercent == b.signalPercent;
}

inline bool operator!=(const WifiNetwork& a, const WifiNetwork& b)
{
    return !(a == b);
}
