#pragma once

#include "WifiNetwork.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <vector>

// Brackets that would overlap go in lanes of their own, up to this many.
inline constexpr int kMostNetworkLanes = 3;

// A bracket over one Wi-Fi channel's 20 MHz, naming the networks around on it.
struct NetworkBracket {
    int centreChannel = 0; // the board channel at its centre
    QString label;         // "Maison 80 %, Voisin 45 %", strongest first
    int lane = 0;          // 0 nearest the plot's edge
};

// One bracket per channel that networks use, the channel of the strongest network first; each
// in the first lane where it overlaps no other. The channels that find no lane are left out:
// the weakest, in a crowded band.
std::vector<NetworkBracket> networkBrackets(const QList<WifiNetwork>& networks,
                                            const QLocale& locale = QLocale());

// The lanes the brackets take.
int laneCount(const std::vector<NetworkBracket>& brackets);
