#pragma once

// The spectral mask of an OFDM Wi-Fi signal, in level units below its top, by distance in MHz
// from its centre: flat over the occupied width, a steep edge, then the shoulder that spills
// onto the neighbouring channels. A 20 MHz channel is flat to 9 MHz, a 40 MHz one to 19 MHz.
inline constexpr int kWifiFlatHalfWidth = 9;
inline constexpr int kWifi40FlatHalfWidth = 19;
inline constexpr int kWifiEdgeWidth = 2;      // MHz past the flat part
inline constexpr int kWifiShoulderWidth = 11; // MHz past the flat part where it is still heard
inline constexpr double kWifiEdgeDropPerMhz = 4.0;
inline constexpr double kWifiShoulderStartDrop = 8.0;
inline constexpr double kWifiShoulderDropPerMhz = 0.6;

inline double wifiMaskDrop(int distanceMhz, int flatHalfWidth = kWifiFlatHalfWidth)
{
    if (distanceMhz <= flatHalfWidth)
        return 0.0;
    const int edgeEnd = flatHalfWidth + kWifiEdgeWidth;
    if (distanceMhz <= edgeEnd)
        return kWifiEdgeDropPerMhz * (distanceMhz - flatHalfWidth);
    return kWifiShoulderStartDrop + kWifiShoulderDropPerMhz * (distanceMhz - edgeEnd);
}
