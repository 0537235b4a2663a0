#pragma once

#include <QString>

// An access point a Wi-Fi scanner of the system sees around, as plain values.
struct WifiNetwork {
    QString ssid;
    QString bssid;
    int frequencyMhz = 0;
    int channel = 0;
    int signalPercent = 0;
};
