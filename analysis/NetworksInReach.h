#pragma once

#include "WifiNetwork.h"

#include <QList>

// A network's 20 MHz reach this many board channels either side of its centre.
inline constexpr int kNetworkHalfWidth = 10;

// The networks around that the board hears: those of the 2.4 GHz band, in the order given.
QList<WifiNetwork> networksInReach(const QList<WifiNetwork>& networks);

// The board channel at a network's centre frequency (channel k is 2400 + k MHz): 37 for Wi-Fi
// channel 6, 84 for channel 14, past the board's last.
int boardChannelOf(const WifiNetwork& network);
